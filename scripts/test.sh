#!/bin/sh
# The test command: installs what is missing, checks that every include of src/ points down
# (scripts/check-layers.sh), then builds and tests every build: native, under ASan/UBSan and
# TSan, the fuzz targets briefly, and the Windows build under Wine.
# Exits non-zero when any step fails; every step runs even after a failure.
#   sh scripts/test.sh [STEP...]   only the steps named (layers native native-asan native-tsan fuzz
#                                  windows)
# The Windows step's Wine world (its Xvfb, the wineserver of its prefix, the tmpfs drives) is
# taken down when the command ends, also when it fails or is interrupted.
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
wanted_steps=$*
for s in $wanted_steps; do
  case $s in
    layers | native | native-asan | native-tsan | fuzz | windows) ;;
    *) echo "usage: sh scripts/test.sh [layers|native|native-asan|native-tsan|fuzz|windows ...]" >&2; exit 2 ;;
  esac
done

# Only a run whose windows step started takes the Wine world down: a run of other steps
# leaves alone a world that someone else's windows tests may be using.
wine_world_started=
end_wine_world() {
  [ -n "$wine_world_started" ] || return 0
  if [ -d build/windows/wine-prefix ] || [ -f build/windows/xvfb.pid ]; then
    sh scripts/wine-env.sh --down build/windows || echo "test.sh: the Wine world did not end cleanly"
  fi
}
trap end_wine_world EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
jobs=$(nproc)
# Tests of the threaded parts, the ones TSan has something to say about (the progress
# thread, the read-ahead, the copy stage, and the sort and duplicate removal of large lists).
tsan_tests='Progress|Thread|CopyStage|SortLines.AgreesWithStdSort|WithinTypeDuplicates.AgreesWithTheRules'
# Seconds per fuzz target; docs/building.md says what the whole step takes.
fuzz_seconds=${BK_FUZZ_SECONDS:-8}

failed=
passed_steps=0
tests_passed=0
tests_failed=0
mkdir -p build

step() {
  name=$1
  shift
  if [ -n "$wanted_steps" ]; then
    case " $wanted_steps " in
      *" $name "*) ;;
      *) return 0 ;;
    esac
  fi
  echo "=== $name"
  if "$@"; then
    passed_steps=$((passed_steps + 1))
  else
    echo "=== FAILED: $name"
    failed="$failed $name"
  fi
}

# run_ctest BUILD_DIR [CTEST_ARGS...]: ctest with its counts added to the totals.
run_ctest() {
  dir=$1
  shift
  log="$dir/ctest-summary.log"
  status=0
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -O "$log" "$@" || status=$?
  counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1)
  if [ -n "$counts" ]; then
    set -- $counts
    tests_failed=$((tests_failed + $1))
    tests_passed=$((tests_passed + $2 - $1))
  fi
  return "$status"
}

build_preset() {
  cmake --preset "$1" >"build/configure-$1.log" 2>&1 || { cat "build/configure-$1.log"; return 1; }
  cmake --build "build/$1" -j"$jobs"
}

native() { build_preset native && run_ctest build/native; }
native_asan() { build_preset native-asan && run_ctest build/native-asan; }
native_tsan() { build_preset native-tsan && run_ctest build/native-tsan -R "$tsan_tests"; }

fuzz() {
  cmake --preset fuzz >build/configure-fuzz.log 2>&1 || { cat build/configure-fuzz.log; return 1; }
  targets=$(cmake --build build/fuzz --target help | sed -n 's/^\.\.\. \([A-Za-z0-9_]*_fuzz\)$/\1/p')
  if [ -z "$targets" ]; then
    echo "no fuzz targets"
    return 0
  fi
  for t in $targets; do
    cmake --build build/fuzz -j"$jobs" --target "$t" || return 1
  done
  for t in $targets; do
    corpus="build/fuzz/corpus/$t"
    mkdir -p "$corpus"
    seeds=
    [ -d "tests/fuzz/${t}_seeds" ] && seeds="tests/fuzz/${t}_seeds"
    echo "--- $t for ${fuzz_seconds} s"
    # shellcheck disable=SC2086
    "build/fuzz/tests/$t" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
      -artifact_prefix=build/fuzz/ \
      "$corpus" $seeds </dev/null >"build/fuzz/$t.log" 2>&1 || { tail -n 60 "build/fuzz/$t.log"; return 1; }
    tail -n 3 "build/fuzz/$t.log"
  done
}

# The Windows tests under Wine (scripts/ctest-wine.sh): a test whose Wine process died at
# start-up, before the test ran at all, gets one more try, and the log says so; any other
# failure counts at once.
windows() {
  wine_world_started=1
  build_preset windows && sh scripts/wine-env.sh build/windows || return 1
  log=build/windows/ctest-summary.log
  status=0
  sh scripts/ctest-wine.sh build/windows "$log" || status=$?
  counts=$(sed -n 's/^ctest-wine: \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' "$log")
  if [ -n "$counts" ]; then
    set -- $counts
    tests_failed=$((tests_failed + $1))
    tests_passed=$((tests_passed + $2 - $1))
  fi
  return "$status"
}

wanted=$wanted_steps
wanted_steps=
step deps sh scripts/deps.sh
wanted_steps=$wanted
[ -z "$failed" ] || { echo "the tools could not be installed"; exit 1; }
step layers sh scripts/check-layers.sh
step native native
step native-asan native_asan
step native-tsan native_tsan
step fuzz fuzz
step windows windows

echo
if [ -n "$failed" ]; then
  echo "failed steps:$failed"
else
  echo "all steps passed ($passed_steps)"
fi
echo "tests: $tests_passed passed, $tests_failed failed"
[ -z "$failed" ]

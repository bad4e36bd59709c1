#!/bin/sh
# ctest for a Windows build under Wine, with one more try for a test whose Wine process died at
# start-up and for no other failure:
#   sh scripts/ctest-wine.sh BUILD_DIR SUMMARY_LOG [CTEST_ARGS...]
# SUMMARY_LOG ends with the line "ctest-wine: F tests failed out of T" (after the retries).
# Exit status 0 when every test passed in the end.
#
# A start-up death is recognised by its own signature: the process ended by a signal (Wine's
# loader aborts with SIGABRT when it cannot map its memory, the server's end kills its clients
# with SIGQUIT or SIGKILL) or with a failure status and a message of Wine's own ("wine: ...",
# "wine64: ...", "wine client error ..."), and the output holds no line of the test program
# itself: Wine died before the program's first line (a GoogleTest program always prints one).
# A GoogleTest case that ended without printing anything at all (so without the summary line it
# must print to pass) died the same way, whatever its status.
# A test that printed anything of its own, failed with a plain status or timed out is a real
# failure and is never run again.
set -u
if [ $# -lt 2 ]; then
  echo "usage: sh scripts/ctest-wine.sh BUILD_DIR SUMMARY_LOG [CTEST_ARGS...]" >&2
  exit 2
fi
dir=$1
summary=$2
shift 2
jobs=$(nproc)
work=$(mktemp -d "${TMPDIR:-/tmp}/ctest-wine.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Lines Wine itself prints; anything else is the test's own output.
wine_line='^(wine(64)?(-preloader)?: |wine client error|preloader: |[0-9a-f]{4}:(err|fixme|warn|trace):|X Error|  (Major|Minor|Serial|Resource|Current serial)|Application tried to create a window|Make sure that your X server|$)'
# Wine's own start-up messages, which make a failure status a start-up death.
wine_start_message='^(wine(64)?(-preloader)?: |wine client error|preloader: )'

# failed_tests LOG: "NAME<TAB>REASON" of every failed test of a ctest summary log.
failed_tests() {
  sed -n '/^The following tests FAILED:/,/^[^[:space:]]/s/^[[:space:]]*[0-9][0-9]* - \(.*\) (\([^()]*\))$/\1\t\2/p' "$1"
}

# test_output NAME: the output of test NAME in the last ctest run, from LastTest.log.
test_output() {
  awk -v name="$1" '
    /^[0-9]+\/[0-9]+ Testing: / { t = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", t); cur = (t == name); state = 0; next }
    cur && state == 0 && /^Output:$/ { state = 1; next }
    cur && state == 1 { state = 2; next }
    cur && state == 2 && /^<end of output>$/ { cur = 0; next }
    cur && state == 2 { print }
  ' "$dir/Testing/Temporary/LastTest.log"
}

# test_fail_reason NAME: ctest's reason for the failure of test NAME in the last run.
test_fail_reason() {
  awk -v name="$1" '
    /^[0-9]+\/[0-9]+ Testing: / { t = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", t); cur = (t == name); next }
    cur && /^Test Fail Reason:$/ { getline; print; cur = 0 }
  ' "$dir/Testing/Temporary/LastTest.log"
}
# startup_death NAME REASON: true when the failure carries the signature of a start-up death.
startup_death() {
  test_output "$1" >"$work/output"
  if grep -Evq "$wine_line" "$work/output"; then
    return 1
  fi
  case $2 in
    Failed)
      grep -Eq "$wine_start_message" "$work/output" && return 0
      # A GoogleTest case whose process printed nothing at all never ran: its program prints
      # its first line before any test, so only Wine can have ended it (with status 0).
      ! grep -q . "$work/output" &&
        test_fail_reason "$1" | grep -q '^Required regular expression not found'
      ;;
    Timeout | "Not Run" | Disabled | "Could not find executable" | "Required Files Missing") return 1 ;;
    *) return 0 ;;
  esac
}

# regex_escape TEXT: TEXT as an extended regular expression matching itself.
regex_escape() {
  printf '%s' "$1" | sed 's/[][\.*^$+?()|]/\\&/g'
}

status=0
ctest --test-dir "$dir" --output-on-failure -j"$jobs" -O "$summary" "$@" || status=$?
counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$summary" | tail -n 1)
if [ -z "$counts" ]; then
  echo "ctest-wine: no test results" >>"$summary"
  exit "${status:-1}"
fi
set -- $counts
failed=$1
total=$2

if [ "$failed" -gt 0 ]; then
  failed_tests "$summary" >"$work/failed"
  retry=
  while IFS="$(printf '\t')" read -r name reason; do
    if startup_death "$name" "$reason"; then
      first=$(grep -Ev '^$' "$work/output" | head -n 1)
      echo "ctest-wine: retrying $name: its Wine process died at start-up ($reason${first:+: $first})" |
        tee -a "$summary"
      retry="$retry${retry:+|}$(regex_escape "$name")"
    fi
  done <"$work/failed"
  if [ -n "$retry" ]; then
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" -O "$work/retry.log" -R "^($retry)\$"
    cat "$work/retry.log" >>"$summary"
    again=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$work/retry.log" | tail -n 1)
    set -- ${again:-0 0}
    retried=$2
    failed=$((failed - retried + $1))
    echo "ctest-wine: $retried retried, $((retried - $1)) of them passed the second time" |
      tee -a "$summary"
  fi
fi
echo "ctest-wine: $failed tests failed out of $total" >>"$summary"
[ "$failed" -eq 0 ]

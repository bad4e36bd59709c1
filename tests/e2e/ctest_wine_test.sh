#!/bin/sh
# The Windows test run (scripts/ctest-wine.sh) tries a test again only when its Wine process
# died at start-up (also silently, as a case that printed nothing where it must print its
# summary), and says so; every other failure counts at once. The deaths are real: a
# Wine started with too little address space aborts in its loader before the program runs.
. "$(dirname "$0")/e2e_common.sh"

project="$E2E_TMP/project"
runs="$E2E_TMP/runs"
mkdir -p "$project" "$runs"
wine_run="$E2E_WINE_RUN"

# Each test counts its runs in $runs/NAME; "dies_once" dies only on its first run.
cat >"$project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(retry NONE)
enable_testing()
function(case name script)
  add_test(NAME \${name} COMMAND sh -c "echo x >>$runs/\${name}; \${script}")
endfunction()
case(passes "exec sh $wine_run cmd /c echo fine")
case(dies_once "[ \$(wc -l <$runs/dies_once) -gt 1 ] || ulimit -v 200000; exec sh $wine_run cmd /c echo fine")
case(dies_always "ulimit -v 200000; exec sh $wine_run cmd /c echo fine")
case(fails_with_output "exec sh $wine_run cmd /c \\"echo boom& exit 1\\"")
case(fails_silently "exec sh $wine_run cmd /c exit 3")
case(silent_once "[ \$(wc -l <$runs/silent_once) -gt 1 ] || exit 0; exec sh $wine_run cmd /c echo fine")
set_tests_properties(silent_once PROPERTIES PASS_REGULAR_EXPRESSION "fine")
case(crashes_after_output "echo '[ RUN      ] Some.Test'; kill -SEGV \$\$")
case(times_out "sleep 30")
set_tests_properties(times_out PROPERTIES TIMEOUT 2)
EOF
cmake -S "$project" -B "$project/build" >"$E2E_TMP/configure.log" 2>&1 ||
  e2e_fail "the test project does not configure: $(cat "$E2E_TMP/configure.log")"

summary="$E2E_TMP/summary.log"
status=0
sh "$E2E_SRC/scripts/ctest-wine.sh" "$project/build" "$summary" >"$E2E_TMP/console.log" 2>&1 ||
  status=$?
[ "$status" -ne 0 ] || e2e_fail "the run passed with five failing tests"

runs_of() { wc -l <"$runs/$1" | tr -d ' '; }
# name expected-runs retried(yes|no)
while read -r name want retried; do
  [ "$(runs_of "$name")" = "$want" ] || e2e_fail "$name ran $(runs_of "$name") times, not $want"
  if grep -q "^ctest-wine: retrying $name: its Wine process died at start-up" "$summary"; then
    [ "$retried" = yes ] || e2e_fail "$name was retried: $(grep "retrying $name" "$summary")"
  else
    [ "$retried" = no ] || e2e_fail "the log does not say that $name was retried: $(cat "$summary")"
  fi
done <<EOF
passes 1 no
dies_once 2 yes
dies_always 2 yes
fails_with_output 1 no
fails_silently 1 no
silent_once 2 yes
crashes_after_output 1 no
times_out 1 no
EOF
grep -q "^ctest-wine: retrying dies_once: .*wine64: .*Assertion" "$summary" ||
  e2e_fail "the retry line does not quote Wine's message: $(grep retrying "$summary")"
tail -n 1 "$summary" | grep -qx 'ctest-wine: 5 tests failed out of 8' ||
  e2e_fail "final count: $(tail -n 1 "$summary")"
grep -qx 'ctest-wine: 3 retried, 2 of them passed the second time' "$summary" ||
  e2e_fail "no retry count in the log"

# All passing, one of them after a death: success.
rm -f "$runs"/*
sh "$E2E_SRC/scripts/ctest-wine.sh" "$project/build" "$summary" -R '^(passes|dies_once)$' \
  >"$E2E_TMP/console.log" 2>&1 || e2e_fail "a death and a pass on the second try failed the run"
tail -n 1 "$summary" | grep -qx 'ctest-wine: 0 tests failed out of 2' ||
  e2e_fail "final count: $(tail -n 1 "$summary")"
echo "ctest-wine: only start-up deaths are tried again, and the log says so"

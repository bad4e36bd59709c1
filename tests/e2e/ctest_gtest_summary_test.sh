#!/bin/sh
# A GoogleTest case of this build counts as passed only when its program printed GoogleTest's
# summary line "[  PASSED  ]": the same case run by ctest passes as it is, and fails when its
# program ends with status 0 without running it (GTEST_REPEAT=0: the program prints its first
# line and exits 0 with no test run, as a Wine process that never ran the test can end).
. "$(dirname "$0")/e2e_common.sh"

# The build's own tests, run from a folder of this test so that the build's ctest logs stay as
# they are.
tests="$E2E_TMP/ctest"
mkdir -p "$tests"
printf 'include("%s/tests/CTestTestfile.cmake")\n' "$E2E_BUILD" >"$tests/CTestTestfile.cmake"
name=RegistrationReset.NoCloseOrAnyOtherAnswerChangesNothing
ctest --test-dir "$tests" -N -R "^$name\$" | grep -q "Total Tests: 1" ||
  e2e_fail "no test $name in $E2E_BUILD"

run_case() {
  status=0
  ctest --test-dir "$tests" -R "^$name\$" --output-on-failure >"$E2E_TMP/ctest.log" 2>&1 ||
    status=$?
  return "$status"
}

run_case || e2e_fail "$name does not pass as it is: $(tail -n 20 "$E2E_TMP/ctest.log")"
grep -q "Passed" "$E2E_TMP/ctest.log" || e2e_fail "no pass reported: $(cat "$E2E_TMP/ctest.log")"

GTEST_REPEAT=0
export GTEST_REPEAT
if run_case; then
  e2e_fail "$name passed although its program ran no test: $(tail -n 20 "$E2E_TMP/ctest.log")"
fi
grep -q "Required regular expression not found" "$E2E_TMP/ctest.log" ||
  e2e_fail "the failure does not name the missing summary: $(tail -n 20 "$E2E_TMP/ctest.log")"
echo "ctest gtest summary: a GoogleTest case without its summary line fails"

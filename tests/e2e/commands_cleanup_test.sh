#!/bin/sh
# The README's two commands leave nothing of theirs behind in a fresh clone: after the test
# command is interrupted (Ctrl+C while its Windows tests run) and after the run command ends
# normally, no tmpfs drive of the clone is mounted, the Xvfb they started and the wineserver
# of the clone's prefix are gone, and the clone can be deleted with rm -rf.
. "$(dirname "$0")/e2e_common.sh"

e2e_small_drives_or_skip
[ -z "${BK_CLEANUP_TEST_CLONE:-}" ] || e2e_skip "inside the clone of this very test"
git -C "$E2E_SRC" rev-parse --git-dir >/dev/null 2>&1 || e2e_skip "the sources are no git checkout"
clone="$E2E_TMP/clone"
git clone -q "$E2E_SRC" "$clone" || e2e_fail "cannot clone $E2E_SRC"
# A display of the clone's own: the first free number from 200 above ours.
display=$((BK_DISPLAY + 200))
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
prefix="$clone/build/windows/wine-prefix"
# Whatever happens, the clone's world goes down before its folder is removed.
command_pid=
trap 'if [ -n "$command_pid" ]; then /bin/kill -INT -- "-$command_pid" 2>/dev/null; wait "$command_pid" 2>/dev/null; fi
  if [ -d "$clone/build/windows" ]; then (cd "$clone" && BK_DISPLAY=$display sh scripts/wine-env.sh --down build/windows) >/dev/null 2>&1; fi; e2e_cleanup' EXIT

mounted() { findmnt -rn -o TARGET | grep -q "^$clone/"; }
own_xvfb() { pgrep -f "^Xvfb :$display " >/dev/null; }
# own_server: a wineserver started for the clone's prefix (its environment names it).
own_server() {
  for pid in $(pgrep wineserver); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && return 0
  done
  return 1
}
expect_nothing_left() {
  ! mounted || e2e_fail "$1: still mounted: $(findmnt -rn -o TARGET | grep "^$clone/")"
  e2e_until 10 eval '! own_xvfb' || e2e_fail "$1: Xvfb :$display still runs"
  e2e_until 10 eval '! own_server' || e2e_fail "$1: the wineserver of $prefix still runs"
}

# start_command LOG COMMAND...: the command in the clone in a process group of its own (as a
# terminal runs it), without a display of the user.
start_command() {
  log=$1
  shift
  (cd "$clone" && exec setsid env -u DISPLAY BK_DISPLAY="$display" BK_CLEANUP_TEST_CLONE=1 "$@") </dev/null >"$log" 2>&1 &
  command_pid=$!
}

# 1. The test command, interrupted while its Windows tests run.
start_command "$E2E_TMP/test.log" sh scripts/test.sh windows
e2e_until 240 grep -q 'Start *[0-9]*: ' "$E2E_TMP/test.log" ||
  { /bin/kill -INT -- "-$command_pid" 2>/dev/null; e2e_fail "the Windows tests never started: $(tail -n 5 "$E2E_TMP/test.log")"; }
mounted || e2e_fail "the test command mounted no drive (nothing to check)"
own_server || e2e_fail "no wineserver of the clone's prefix while its tests run"
/bin/kill -INT -- "-$command_pid"
wait "$command_pid" 2>/dev/null || true
command_pid=
expect_nothing_left "after Ctrl+C in the test command"

# 2. The run command, to its end (the demos on the clone's Xvfb).
start_command "$E2E_TMP/run.log" sh scripts/run.sh
status=0
wait "$command_pid" || status=$?
command_pid=
[ "$status" = 0 ] || e2e_fail "the run command failed ($status): $(tail -n 5 "$E2E_TMP/run.log")"
grep -q 'Demo: backup.exe' "$E2E_TMP/run.log" || e2e_fail "the run command showed no demo"
expect_nothing_left "after the run command"

rm -rf "$clone" || e2e_fail "the clone cannot be deleted"
[ ! -e "$clone" ] || e2e_fail "the clone is still there"
echo "commands: nothing mounted or running after an interrupted test command and a run command"

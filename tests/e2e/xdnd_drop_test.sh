#!/bin/sh
# The drop source of the end-to-end tests: files and folders dropped from outside onto a window
# that accepts files arrive as WM_DROPFILES at the point of the drop, with drive-letter paths
# in code page 932 (names with the trail byte 0x5C and a Japanese folder name included), and
# Z: paths for files under no test drive. A point over no window takes no drop.
. "$(dirname "$0")/e2e_common.sh"

probe="$E2E_BUILD/e2e/drop_probe.exe"
[ -f "$probe" ] || e2e_fail "missing helper $probe"
drive=$(e2e_fresh_drive P)
mkdir -p "$drive/投下/鏡の資料" "$E2E_TMP/外"
printf 'a' >"$drive/投下/a.txt"
printf 'b' >"$drive/投下/表.txt"
printf 'z' >"$E2E_TMP/外/メモ 1.txt"

# drop_onto_probe DX DY PATH...: starts the probe, drops PATH at client point (DX, DY), waits
# for the probe; its output (UTF-8) is in $E2E_TMP/probe.txt.
drop_onto_probe() {
  dx=$1
  dy=$2
  shift 2
  e2e_start "$probe" 20
  n=0
  until grep -q '^client ' "$E2E_TMP/drop_probe.exe.log" 2>/dev/null; do
    n=$((n + 1))
    [ "$n" -lt 200 ] || e2e_fail "the probe window did not open"
    sleep 0.1
  done
  sleep 0.5
  set -- $(head -n 1 "$E2E_TMP/drop_probe.exe.log" | tr -d '\r') "$@"
  left=$2
  top=$3
  shift 5
  e2e_drop $((left + dx)) $((top + dy)) "$@" || e2e_fail "the drop was not taken"
  e2e_wait || e2e_fail "the probe got no drop"
  tr -d '\r' <"$E2E_TMP/drop_probe.exe.log" | iconv -f CP932 -t UTF-8 | tail -n +2 >"$E2E_TMP/probe.txt"
}

drop_onto_probe 50 40 "$drive/投下/a.txt" "$drive/投下/表.txt" "$drive/投下/鏡の資料"
printf 'drop 50 40 3\nP:\\投下\\a.txt\nP:\\投下\\表.txt\nP:\\投下\\鏡の資料\n' >"$E2E_TMP/want"
cmp -s "$E2E_TMP/probe.txt" "$E2E_TMP/want" || e2e_fail "dropped on P: gave: $(cat "$E2E_TMP/probe.txt")"

drop_onto_probe 120 7 "$E2E_TMP/外/メモ 1.txt"
printf 'drop 120 7 1\n%s\n' "$(e2e_winpath "$E2E_TMP/外/メモ 1.txt")" >"$E2E_TMP/want"
cmp -s "$E2E_TMP/probe.txt" "$E2E_TMP/want" || e2e_fail "dropped from /tmp gave: $(cat "$E2E_TMP/probe.txt")"

# Nothing there: the drop source says so and fails.
if e2e_drop 1 1 "$drive/投下/a.txt" 2>"$E2E_TMP/nothing.txt"; then
  e2e_fail "a drop onto the bare screen was taken"
fi
grep -q 'no window at 1, 1 takes drops' "$E2E_TMP/nothing.txt" || e2e_fail "$(cat "$E2E_TMP/nothing.txt")"
echo "xdnd drop: three items onto P: and one from /tmp arrive as WM_DROPFILES with their paths"

#!/bin/sh
# The abort label of a running registration on the list screen of backup.exe: a drop of a
# large folder tree and a small folder on " ミラー(全て) " is stopped by a click on
# " 登録中断 " while the tree's subfolders are walked. The walk ends early, the folders found
# until then are registered, the small folder dropped after the tree is not scanned at all,
# and the program goes on: a later drop registers as usual. A click beside the label stops
# nothing.
. "$(dirname "$0")/e2e_common.sh"

bk="$E2E_DIST/BkList"
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }

e2e_fresh_drive P >/dev/null
q=$(e2e_fresh_drive Q)
# 40 x 40 x 8 folders with a file in each of the deepest: enough for a walk of seconds.
awk -v root="$q/tree" 'BEGIN {
  for (i = 0; i < 40; i++) for (j = 0; j < 40; j++) for (k = 0; k < 8; k++)
    printf "%s/d%02d/e%02d/f%d\n", root, i, j, k }' >"$E2E_TMP/folders"
xargs mkdir -p <"$E2E_TMP/folders"
sed 's|$|/x.txt|' "$E2E_TMP/folders" | xargs touch
cp -R "$q/tree" "$q/tree2"
full=$(($(wc -l <"$E2E_TMP/folders") + 40 * 40 + 40 + 1))  # every folder of the tree
mkdir -p "$q/second" "$q/later"
printf 'second' >"$q/second/s.txt"
printf 'later' >"$q/later/l.txt"
sjis 'P:\\鏡\nP:\\鏡\n*\n*\n*\n1\n' >"$bk/ToDrive.txt"
u=7

e2e_start backup.exe
e2e_wait_main 30 >/dev/null
e2e_open_list P 鏡
row=$((height - 2 * u))

e2e_move_client $((35 * u)) "$row"
sleep 0.5
e2e_drop $((left + 35 * u)) $((top + row)) "$q/tree" "$q/second" >"$E2E_TMP/drop.out" 2>&1 &
drop_pid=$!
sleep 1
[ ! -e "$bk/P鏡3.ini" ] || e2e_fail "the tree was registered whole before the click (too small)"
# On the label: 2u < x < 12u, u/2 < y < 3u.
e2e_click_client $((7 * u)) $((3 * u / 2))
wait "$drop_pid" || e2e_fail "the drop was not taken: $(cat "$E2E_TMP/drop.out")"
e2e_until 120 test -e "$bk/P鏡3.ini" || e2e_fail "nothing registered after the abort"
e2e_screenshot backup-abort >/dev/null

sleep 1
lines=$(wc -l <"$bk/P鏡3.ini")
[ "$lines" -gt 0 ] && [ "$lines" -lt "$full" ] ||
  e2e_fail "P鏡3.ini has $lines lines after the abort; the whole tree has $full folders"
if grep -av '^2Q:\\tree[\\	]' "$bk/P鏡3.ini" >"$E2E_TMP/other"; then
  e2e_fail "lines of something else than the tree: $(iconv -f CP932 -t UTF-8 "$E2E_TMP/other" | head -n 3)"
fi
# The first folder of the walk comes first: the tree itself holds no file.
grep -aqxF "$(printf '2Q:\\tree\t\b\b\b\t30000000000000')" "$bk/P鏡3.ini" ||
  e2e_fail "no folder-only line of Q:\\tree: $(head -n 2 "$bk/P鏡3.ini")"

# A click just beside the label (x = 12u, the bound is exclusive) stops nothing: the same
# tree (a copy, not registered under another type yet) on " 差分(全て) " is registered whole.
e2e_move_client $((62 * u)) "$row"
sleep 0.5
e2e_drop $((left + 62 * u)) $((top + row)) "$q/tree2" >"$E2E_TMP/drop.out" 2>&1 &
drop_pid=$!
sleep 1
e2e_click_client $((12 * u)) $((3 * u / 2))
wait "$drop_pid" || e2e_fail "the second drop was not taken: $(cat "$E2E_TMP/drop.out")"
e2e_until 120 test -e "$bk/P鏡5.ini" || e2e_fail "nothing registered from the second drop"
sleep 1
[ "$(wc -l <"$bk/P鏡5.ini")" = "$full" ] ||
  e2e_fail "P鏡5.ini has $(wc -l <"$bk/P鏡5.ini") lines, not one for each of the $full folders"

# The program goes on: a file on " ファイル " is registered.
e2e_move_client $((7 * u)) "$row"
sleep 0.5
e2e_drop $((left + 7 * u)) $((top + row)) "$q/later/l.txt" >/dev/null || e2e_fail "the later drop was not taken"
sjis '2Q:\\later\tl.txt\t10000000000005\n' >"$E2E_TMP/want1"
e2e_until 20 cmp -s "$bk/P鏡1.ini" "$E2E_TMP/want1" ||
  e2e_fail "the drop after the abort: $(od -An -c "$bk/P鏡1.ini" 2>&1)"
cp "$bk/P鏡3.ini" "$E2E_TMP/want3"
cp "$bk/P鏡5.ini" "$E2E_TMP/want5"

e2e_close_main
e2e_until 10 eval '[ "$(e2e_title)" = Sorvane ]' || e2e_fail "the home screen did not come back"
e2e_close_main
e2e_wait || e2e_fail "backup.exe ended with status $?"
cmp -s "$bk/P鏡3.ini" "$E2E_TMP/want3" || e2e_fail "P鏡3.ini changed at exit"
cmp -s "$bk/P鏡5.ini" "$E2E_TMP/want5" || e2e_fail "P鏡5.ini changed at exit"
echo "backup abort: the walk of a large tree stopped by the label, $lines of $full folders' lines kept"

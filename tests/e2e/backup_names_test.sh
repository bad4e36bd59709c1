#!/bin/sh
# Names in any script and paths of any depth, from a fresh dist/: a folder holding Café.txt
# beside Cafe.txt, x😀.txt beside x😁.txt, 𠮷野家.txt, 한글.txt, 表.txt and plain.txt, and a
# folder whose file lies more than 300 characters deep, dropped together on " ミラー(全て) " as
# a file manager drops them. The list file holds one line for each (an escape for every
# character without a code page 932 form), the list view shows each name as the file system
# has it (read in Unicode from this other process), the run of the current destination copies
# every file byte for byte, a second run copies nothing, the mirror's deletion of two such
# files deletes exactly their copies, and endrun.exe backs up the same lists again.
. "$(dirname "$0")/e2e_common.sh"

rows_tool="$E2E_BUILD/e2e/list_rows.exe"
ui="$E2E_BUILD/e2e/e2e_ui.exe"
[ -f "$rows_tool" ] || e2e_fail "missing helper $rows_tool"
[ -f "$ui" ] || e2e_fail "missing helper $ui"
export BK_WINEDEBUG=-all,fixme+advapi
bk="$E2E_DIST/BkList"
report="$E2E_DIST/　エラー報告.txt"
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }

p=$(e2e_fresh_drive P)
q=$(e2e_fresh_drive Q)
src="$q/names"
mkdir -p "$src"
# NAME (as Linux holds it) and its name in the list file (escapes, in UTF-8 here).
names='Café.txt|Caf?u00E9.txt
Cafe.txt|Cafe.txt
x😀.txt|x?U01F600.txt
x😁.txt|x?U01F601.txt
𠮷野家.txt|?U020BB7野家.txt
한글.txt|?uD55C?uAE00.txt
表.txt|表.txt
plain.txt|plain.txt'
n=0
echo "$names" | while IFS='|' read -r name stored; do
  n=$((n + 1))
  printf "content of %s, %${n}s" "$name" '' >"$src/$name"
done
# Eight folders of 40 characters below Q:\deep: the file's path is 344 characters long.
deep_rel=deep
for i in 1 2 3 4 5 6 7 8; do deep_rel="$deep_rel/$(printf "%040d" "$i" | tr 0 d)"; done
mkdir -p "$q/$deep_rel"
printf 'deep down' >"$q/$deep_rel/deep.txt"
deep_win="Q:\\\\$(echo "$deep_rel" | sed 's|/|\\\\|g')"

printf 'P:\\鏡\nP:\\鏡\n*\nP:\\鏡\n*\n*\n1\n' | iconv -f UTF-8 -t CP932 >"$bk/ToDrive.txt"
u=7

# The lines the drop gives, sorted bytewise: a file line per name, a folder-only line for
# Q:\deep and each of its folders but the last, the deep file's line.
expected_lines() {
  {
    echo "$names" | while IFS='|' read -r name stored; do
      [ -e "$src/$name" ] || continue
      size=$(stat -c %s "$src/$name")
      sjis "2Q:\\\\names\\t$stored\\t3$(printf '%013d' "$size")\\n"
    done
    folder="Q:\\\\deep"
    for i in 1 2 3 4 5 6 7 8; do
      sjis "2$folder\\t\\b\\b\\b\\t30000000000000\\n"
      folder="$folder\\\\$(printf "%040d" "$i" | tr 0 d)"
    done
    sjis "2$deep_win\\tdeep.txt\\t30000000000009\\n"
  } | LC_ALL=C sort
}
expect_list() {
  expected_lines >"$E2E_TMP/want"
  e2e_until 20 eval 'LC_ALL=C sort "$bk/P鏡3.ini" 2>/dev/null | cmp -s - "$E2E_TMP/want"' || {
    echo "expected:" >&2
    iconv -f CP932 -t UTF-8 "$E2E_TMP/want" | od -An -c >&2
    echo "found:" >&2
    iconv -f CP932 -t UTF-8 "$bk/P鏡3.ini" 2>&1 | od -An -c >&2
    e2e_fail "P鏡3.ini $1"
  }
}
# expect_copies: every file of the source has its copy under P:\鏡, byte for byte.
expect_copies() {
  echo "$names" | while IFS='|' read -r name stored; do
    [ -e "$src/$name" ] || continue
    cmp -s "$src/$name" "$p/鏡/names/$name" || e2e_fail "the copy of $name $1"
  done
  cmp -s "$q/$deep_rel/deep.txt" "$p/鏡/$deep_rel/deep.txt" || e2e_fail "the deep copy $1"
  [ ! -e "$report" ] || e2e_fail "an error report $1: $(iconv -f CP932 -t UTF-8 "$report")"
}
# copy_stamps: inode and change time of every copy (a copy written again changes both).
copy_stamps() {
  find "$p/鏡" -type f -exec stat -c '%n %i %Z' {} + | LC_ALL=C sort
}

# home_window / run_current: the home screen's X window, and a click on "バックアップの実行"
# (the current destination and its links) that waits for the home screen to come back.
home_window() {
  for i in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^Sorvane$' 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  e2e_fail "no home screen"
}
run_current() {
  old=$(home_window)
  e2e_click_client 98 165
  for i in $(seq 300); do
    id=$(xdotool search --onlyvisible --name '^Sorvane$' 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && [ "$id" != "$old" ] && { sleep 0.5; return 0; }
    sleep 0.2
  done
  e2e_fail "the home screen did not come back after the run"
}

e2e_start backup.exe
e2e_wait_main 30 >/dev/null
e2e_open_list P 鏡
row=$((height - 2 * u))
e2e_move_client $((35 * u)) "$row"
sleep 0.5
e2e_drop $((left + 35 * u)) $((top + row)) "$src" "$q/deep" >/dev/null ||
  e2e_fail "the drop was not taken"
expect_list "after the drop"
[ ! -e "$E2E_DIST/　重複登録リスト.txt" ] || e2e_fail "a duplicate report after the drop"

# The rows as another program reads them: each name as the file system has it.
e2e_run "$rows_tool" 10 | tr -d '\r' >"$E2E_TMP/rows" || e2e_fail "the rows could not be read"
echo "$names" | while IFS='|' read -r name stored; do
  size=$(stat -c %s "$src/$name")
  grep -qxF "　　$name	$size bytes" "$E2E_TMP/rows" ||
    e2e_fail "no row for $name: $(cat "$E2E_TMP/rows")"
done
grep -qxF "Q:\\$(echo "$deep_rel" | sed 's|/|\\|g')\\	" "$E2E_TMP/rows" ||
  e2e_fail "no row for the deep folder: $(cat "$E2E_TMP/rows")"
grep -qxF "　　deep.txt	9 bytes" "$E2E_TMP/rows" || e2e_fail "no row for deep.txt"
e2e_screenshot backup-names >/dev/null

# Café.txt again, on " ファイル ": the duplicate report names it with its escape, in code
# page 932 like every other line of the report, and the type 1 list is not made.
e2e_move_client $((7 * u)) "$row"
sleep 0.5
e2e_drop $((left + 7 * u)) $((top + row)) "$src/Café.txt" >/dev/null || e2e_fail "the drop was not taken"
e2e_dialog ok 20 >/dev/null || e2e_fail "no duplicate message"
sjis "発生日付[$(date +%Y/%m/%d)]　登録タイプ[ファイル]\nQ:\\\\names\\\\Caf?u00E9.txt\tミラー(全て)\n" >"$E2E_TMP/duplicates"
cmp -s "$E2E_DIST/　重複登録リスト.txt" "$E2E_TMP/duplicates" ||
  e2e_fail "duplicate report: $(iconv -f CP932 -t UTF-8 "$E2E_DIST/　重複登録リスト.txt" 2>&1)"
[ ! -e "$bk/P鏡1.ini" ] || e2e_fail "the duplicate made P鏡1.ini"
e2e_close_main
e2e_until 10 eval '[ "$(e2e_title)" = Sorvane ]' || e2e_fail "the home screen did not come back"

run_current
expect_copies "after the first run"
copy_stamps >"$E2E_TMP/stamps"
[ "$(wc -l <"$E2E_TMP/stamps")" = 9 ] || e2e_fail "copies: $(cat "$E2E_TMP/stamps")"

run_current
expect_copies "after the unchanged run"
copy_stamps | cmp -s - "$E2E_TMP/stamps" || e2e_fail "the unchanged run wrote copies again"

# The mirror's deletion: Café.txt and x😀.txt go at the source; exactly their copies go.
rm "$src/Café.txt" "$src/x😀.txt"
run_current
[ ! -e "$p/鏡/names/Café.txt" ] || e2e_fail "the copy of Café.txt stayed"
[ ! -e "$p/鏡/names/x😀.txt" ] || e2e_fail "the copy of x😀.txt stayed"
expect_copies "after the deletion"
grep -v -e '/Café.txt ' -e '/x😀.txt ' "$E2E_TMP/stamps" >"$E2E_TMP/kept"
copy_stamps | cmp -s - "$E2E_TMP/kept" || e2e_fail "the deletion touched other copies: $(copy_stamps)"
expect_list "after the deletion"

e2e_close_main
e2e_wait || e2e_fail "backup.exe ended with status $?"

# endrun.exe backs up the same lists to its power-off destination P:\鏡 from scratch.
rm -rf "$p/鏡"
e2e_start endrun.exe
e2e_run "$ui" overlay wait 60 >/dev/null || e2e_fail "no countdown overlay"
e2e_wait || e2e_fail "endrun.exe ended with status $?"
expect_copies "after endrun"
[ "$(copy_stamps | wc -l)" = 7 ] || e2e_fail "endrun's copies: $(copy_stamps)"
expect_list "after endrun"
echo "backup names: eight names in other scripts and a 344-character path dropped, shown, copied, kept, mirrored and backed up by endrun"

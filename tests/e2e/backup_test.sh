#!/bin/sh
# backup.exe from a fresh dist/, driven from outside as a user would (xdotool clicks and keys,
# the list view read by another program): the list screen on prepared list files, a type
# switch, a search that selects its row and one that reaches the end, the link propagation at
# the list screen's end, a run of the current destination and its link target, a run of all
# destinations with an unplugged drive, the font box rebuilding the home window at 12, and
# the destination table and layout file rewritten at exit.
. "$(dirname "$0")/e2e_common.sh"
. "$(dirname "$0")/e2e_windows_by_title.sh"

ui="$E2E_BUILD/e2e/e2e_ui.exe"
probe="$E2E_BUILD/e2e/list_probe.exe"
[ -f "$ui" ] || e2e_fail "missing helper $ui"
[ -f "$probe" ] || e2e_fail "missing helper $probe"
bk="$E2E_DIST/BkList"
report="$E2E_DIST/　エラー報告.txt"

sjis() { iconv -f UTF-8 -t CP932; }

# Sources on R:, destinations P:\鏡 (current), its link target Q:\写, and X:\BK on a drive
# that does not answer.
src=$(e2e_fresh_drive R)
p=$(e2e_fresh_drive P)
q=$(e2e_fresh_drive Q)
mkdir -p "$src/書類/表"
printf 'tax 24' >"$src/書類/tax_2024.pdf"
printf 'tax 25' >"$src/書類/tax_2025.pdf"
printf 'memo' >"$src/書類/表/memo.txt"
printf 'P:\\鏡\nP:\\鏡\nQ:\\写\nX:\\BK\n*\n*\nP:\\鏡 > Q:\\写\n*\n1\n' | sjis >"$bk/ToDrive.txt"
printf '2R:\\書類\ttax_2024.pdf\t10000000000006\n2R:\\書類\ttax_2025.pdf\t10000000000006\n2R:\\書類\\表\tmemo.txt\t10000000000004\n' |
  sjis >"$bk/P鏡1.ini"
printf '2R:\\書類\\表\tmemo.txt\t40000000000004\n' | sjis >"$bk/P鏡4.ini"
printf '2R:\\書類\ttax_2024.pdf\t10000000000006\n' | sjis >"$bk/XBK1.ini"

size_of() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "${WIDTH}x${HEIGHT}"
}

rows() {
  e2e_run "$probe" rows 10 | tr -d '\r'
}

e2e_start backup.exe
home=$(window_named Sorvane)
[ "$(size_of "$home")" = 434x378 ] || e2e_fail "home client $(size_of "$home"), not 434x378"

# "ファイル、フォルダーの登録": the list of type 1 of P:\鏡, two folder rows and three files.
click "$home" 308 165
list=$(window_named "バックアップ先 P:\\\\鏡 【BKP】")
[ "$(rows)" = "rows 5 selected -1" ] || e2e_fail "list screen: $(rows)"

# The type zones lie on the row h - 3u: type 4 has one line, type 1 comes back.
eval "$(xdotool getwindowgeometry --shell "$list")"
band=$((HEIGHT - 14))
click "$list" 320 "$band"
sleep 1
[ "$(rows)" = "rows 2 selected -1" ] || e2e_fail "type 4: $(rows)"
click "$list" 50 "$band"
sleep 1
[ "$(rows)" = "rows 5 selected -1" ] || e2e_fail "back to type 1: $(rows)"

# Two terms: the row of tax_2025.pdf (row 2) is selected; the next search reaches the end.
click "$list" 340 30
xdotool type --delay 50 "tax 2025"
click "$list" 100 30
sleep 1
[ "$(rows)" = "rows 5 selected 2" ] || e2e_fail "search: $(rows)"
click "$list" 100 30
e2e_run "$ui" dialog close 20 >/dev/null || e2e_fail "no end-of-search message"
close "$list"
home=$(new_window Sorvane "$home")

# The list screen's end copied P:\鏡's lists to its link target.
cmp -s "$bk/P鏡1.ini" "$bk/Q写1.ini" || e2e_fail "Q:\\写 has no copy of the type 1 list"
cmp -s "$bk/P鏡4.ini" "$bk/Q写4.ini" || e2e_fail "Q:\\写 has no copy of the type 4 list"

# "バックアップの実行": P:\鏡 and its link target, no error.
click "$home" 98 165
home=$(new_window Sorvane "$home")
for dest in "$p/鏡" "$q/写"; do
  [ "$(cat "$dest/書類/tax_2025.pdf")" = "tax 25" ] || e2e_fail "no copy in $dest"
  [ "$(cat "$dest/書類/表/memo.txt")" = memo ] || e2e_fail "no memo.txt in $dest"
done
[ ! -e "$report" ] || e2e_fail "a run without errors left an error report"

# "登録全てのバックアップ": X: does not answer; the message comes, the others are backed up.
rm -rf "$p/鏡" "$q/写"
click "$home" 320 93
e2e_run "$ui" dialog close 60 >/dev/null || e2e_fail "no end-of-run message"
home=$(new_window Sorvane "$home")
[ -f "$p/鏡/書類/tax_2024.pdf" ] || e2e_fail "P:\\鏡 was not backed up"
[ -f "$q/写/書類/tax_2024.pdf" ] || e2e_fail "Q:\\写 was not backed up"
iconv -f CP932 -t UTF-8 "$report" | grep -q '^(PGM)バックアップ先ドライブ X:\\ ' ||
  e2e_fail "no (PGM) line for X: in the error report"

# The font box: its last entry "12" rebuilds the home window at once.
click "$home" 390 325
xdotool key End Return
home=$(new_window Sorvane "$home")
[ "$(size_of "$home")" = 744x648 ] || e2e_fail "home client at 12: $(size_of "$home")"
close "$home"
e2e_wait || e2e_fail "backup.exe ended with $?"

printf 'P:\\鏡\nP:\\鏡\nQ:\\写\nX:\\BK\n*\n*\nP:\\鏡 > Q:\\写\n*\n1\n' | sjis >"$E2E_TMP/table"
cmp -s "$bk/ToDrive.txt" "$E2E_TMP/table" || e2e_fail "the destination table was not written back as it was"
# The first home teardown stored the default place (740, 331) as values 2 and 3; every home
# window after it, the one at 12 too, opened there.
layout=$(cat "$bk/SizePos.txt")
case "$layout" in
  "12
00740
00331
00666
00324
00588
00432
"*) ;;
  *) e2e_fail "layout file: $(printf '%s' "$layout" | tr '\n' ' ')" ;;
esac
[ "$(tail -c 1 "$bk/SizePos.txt" | od -An -c | tr -d ' ')" != '\n' ] || e2e_fail "LF after the ninth value"
printf '%s' "$layout" | tail -n 2 | grep -q 77777 && e2e_fail "the progress window's place was not stored"
echo "PASS backup"

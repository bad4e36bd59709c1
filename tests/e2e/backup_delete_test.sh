#!/bin/sh
# Deleting registrations on the list screen of backup.exe by clicks, as a user does: the
# list view's rows are clicked (Ctrl held for a second row), then the " 削除 " zone. A click
# on the zone with no row selected says so and changes nothing; on the file type the two
# selected files of a folder go and the rest stays, byte for byte; on a folder type a folder
# with only one of its files selected stays whole and is reported, while a fully selected
# folder in the same selection goes; deleting every line removes the list file.
. "$(dirname "$0")/e2e_common.sh"

probe="$E2E_BUILD/e2e/list_probe.exe"
[ -f "$probe" ] || e2e_fail "missing helper $probe"
bk="$E2E_DIST/BkList"
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }

e2e_fresh_drive P >/dev/null
sjis 'P:\\鏡\nP:\\鏡\n*\n*\n*\n1\n' >"$bk/ToDrive.txt"
sjis '2R:\\a\\表\tf1.txt\t10000000000001\n2R:\\a\\表\tf2.txt\t10000000000002\n2R:\\a\\表\tf3.txt\t10000000000003\n2R:\\b\tg.txt\t10000000000004\n' >"$bk/P鏡1.ini"
sjis '2R:\\c\tc1.txt\t20000000000001\n2R:\\c\tc2.txt\t20000000000002\n2R:\\d\td1.txt\t20000000000003\n' >"$bk/P鏡2.ini"
sjis '2R:\\e\t\b\b\b\t30000000000000\n' >"$bk/P鏡3.ini"
cp "$bk/P鏡1.ini" "$E2E_TMP/original1"
u=7

rows() {
  e2e_run "$probe" rows 10 | tr -d '\r'
}
# click_row INDEX [ctrl]: a click on row INDEX of the list view (near its left end), with
# Ctrl held through the X server as a user holds it for a second row.
click_row() {
  set -- "$1" "${2:-}" $(e2e_window row 100 "$1")
  [ "${3:-}" = row ] || e2e_fail "no row $1 in the list view"
  x=$((left + $5 + 12))
  y=$((top + $6 + $8 / 2))
  if [ "$2" = ctrl ]; then
    xdotool mousemove "$x" "$y" keydown ctrl click 1 keyup ctrl
  else
    e2e_click "$x" "$y"
  fi
  sleep 0.3
}
# expect_list DIGIT FORMAT: BkList\P鏡DIGIT.ini becomes the bytes of FORMAT (UTF-8 here).
expect_list() {
  sjis "$2" >"$E2E_TMP/want$1"
  e2e_until 10 cmp -s "$bk/P鏡$1.ini" "$E2E_TMP/want$1" || {
    echo "expected:" >&2
    od -An -c "$E2E_TMP/want$1" >&2
    echo "found:" >&2
    od -An -c "$bk/P鏡$1.ini" >&2 2>/dev/null || echo "(no file)" >&2
    e2e_fail "P鏡$1.ini after the deletion"
  }
}

e2e_start backup.exe
e2e_wait_main 30 >/dev/null
e2e_open_list P 鏡
band=$((height - 2 * u))
delete_x=$((76 * u))

# The file type's list: folder row R:\a\表\ (0), f1 f2 f3 (1..3), folder row R:\b\ (4), g (5).
e2e_until 10 eval '[ "$(rows)" = "rows 6 selected -1" ]' || e2e_fail "list screen: $(rows)"
# A row's place comes from the list view itself: rows lie one under the other.
set -- $(e2e_window row 100 1)
[ "$1 $2" = "row 1" ] && [ "$6" -gt 0 ] || e2e_fail "row 1 of the list view: $*"
row1_top=$4
row_height=$6
set -- $(e2e_window row 100 3)
[ "$4" = $((row1_top + 2 * row_height)) ] || e2e_fail "row 3 at $4, row 1 at $row1_top"

# Nothing selected: the message, and the list file stays.
e2e_click_client "$delete_x" "$band"
e2e_message 7 '選択した項目がありません'
e2e_dialog ok >/dev/null
cmp -s "$bk/P鏡1.ini" "$E2E_TMP/original1" || e2e_fail "the empty selection changed P鏡1.ini"

# f1 and f3 selected: exactly those two lines go; f2 stays under its folder row.
click_row 1
click_row 3 ctrl
[ "$(rows)" = "rows 6 selected 1" ] || e2e_fail "after two clicks: $(rows)"
e2e_click_client "$delete_x" "$band"
expect_list 1 '2R:\\a\\表\tf2.txt\t10000000000002\n2R:\\b\tg.txt\t10000000000004\n'
# The row before the first deleted one is selected: the folder row R:\a\表\.
e2e_until 10 eval '[ "$(rows)" = "rows 4 selected 0" ]' || e2e_fail "after the deletion: $(rows)"
! e2e_dialog wait 1 >/dev/null || e2e_fail "a message after a plain deletion"

# A folder row alone selected: nothing goes and nothing is said; the row before it is selected.
click_row 2
e2e_click_client "$delete_x" "$band"
sleep 1
! e2e_dialog wait 1 >/dev/null || e2e_fail "a message after deleting a folder row"
cmp -s "$bk/P鏡1.ini" "$E2E_TMP/want1" || e2e_fail "deleting the folder row R:\\b\\ changed P鏡1.ini"
[ "$(rows)" = "rows 4 selected 1" ] || e2e_fail "after deleting a folder row: $(rows)"

# The mirror type (a click on its zone " ミラー(除外) "): R:\c\ (0), c1 c2 (1, 2), R:\d\ (3), d1 (4).
e2e_click_client $((20 * u)) "$band"
e2e_until 10 eval '[ "$(rows)" = "rows 5 selected -1" ]' || e2e_fail "type 2 list: $(rows)"
click_row 1
click_row 4 ctrl
e2e_click_client "$delete_x" "$band"
e2e_message 7 'フォルダー内の全てのファイルが選択されていない所が 1 箇所あります' \
  'ミラーモードと増し分モードはフォルダー単位の削除になります' '' 'ここの削除処理はしません' '' \
  'ヘルプ(？)の注釈を見てください'
e2e_dialog ok >/dev/null
expect_list 2 '2R:\\c\tc1.txt\t20000000000001\n2R:\\c\tc2.txt\t20000000000002\n'
e2e_until 10 eval '[ "$(rows)" = "rows 3 selected 0" ]' || e2e_fail "after the type 2 deletion: $(rows)"

# The last line of a list (a registered empty folder): the list file goes.
e2e_click_client $((35 * u)) "$band"
e2e_until 10 eval '[ "$(rows)" = "rows 2 selected -1" ]' || e2e_fail "type 3 list: $(rows)"
click_row 1
e2e_click_client "$delete_x" "$band"
e2e_until 10 eval '[ ! -e "$bk/P鏡3.ini" ]' || e2e_fail "P鏡3.ini stayed after its last line went"
e2e_until 10 eval '[ "$(rows)" = "rows 0 selected -1" ]' || e2e_fail "empty type 3 list: $(rows)"
e2e_screenshot backup-delete >/dev/null

e2e_close_main
e2e_until 10 eval '[ "$(e2e_title)" = Sorvane ]' || e2e_fail "the home screen did not come back"
e2e_close_main
e2e_wait || e2e_fail "backup.exe ended with status $?"
cmp -s "$bk/P鏡1.ini" "$E2E_TMP/want1" || e2e_fail "P鏡1.ini changed at exit"
cmp -s "$bk/P鏡2.ini" "$E2E_TMP/want2" || e2e_fail "P鏡2.ini changed at exit"
[ ! -e "$bk/P鏡3.ini" ] || e2e_fail "P鏡3.ini came back at exit"
echo "backup delete: deletions by clicks on the file type, a folder type and a last line"

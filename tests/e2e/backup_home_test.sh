#!/bin/sh
# backup.exe from a fresh dist/, driven from outside: the home screen at font unit 7 (client
# area 434 x 378, every control at its place with its id and first content, the drives with
# their labels), a pick of 12 in the font box rebuilding the home window at once at unit 12,
# and closing the window writing ToDrive.txt and a SizePos.txt that starts with "12".
. "$(dirname "$0")/e2e_common.sh"

bk="$E2E_DIST/BkList"
[ -f "$E2E_DIST/backup.exe" ] || e2e_fail "no backup.exe in dist/"

# expect_controls U: every home control at its place for font unit U; the table gives
# "U ID X Y WIDTH HEIGHT" worked out from the control table (a combo box's height is that of
# its closed box, which the system chooses, so it is not compared: "-").
expect_controls() {
  e2e_controls >"$E2E_TMP/controls"
  grep "^$1 " <<'EOF' | while read -r u id x y w h; do
7 0 21 49 175 -
7 110 210 49 203 21
7 1 98 80 119 -
7 102 231 84 182 19
7 2 171 122 243 -
7 103 21 156 154 19
7 104 203 156 210 19
7 3 56 213 119 -
7 4 296 213 119 -
7 5 42 276 56 -
7 6 140 276 56 -
7 10 296 276 119 -
7 8 185 315 70 -
7 9 364 315 52 -
12 0 36 84 300 -
12 110 360 84 348 36
12 1 168 138 204 -
12 102 396 144 312 33
12 2 294 210 417 -
12 103 36 267 264 33
12 104 348 267 360 33
12 3 96 366 204 -
12 4 508 366 204 -
12 5 72 474 96 -
12 6 240 474 96 -
12 10 508 474 204 -
12 8 318 540 120 -
12 9 624 540 90 -
EOF
    set -- $(awk -v id="$id" '$1 == "control" && $2 == id { print $4, $5, $6, $7; exit }' "$E2E_TMP/controls")
    [ $# = 4 ] || e2e_fail "u $u: no control $id"
    [ "$1 $2 $3" = "$x $y $w" ] || e2e_fail "u $u: control $id at $1,$2 width $3, not $x,$y width $w"
    [ "$h" = - ] || [ "$4" = "$h" ] || e2e_fail "u $u: control $id is $4 high, not $h"
  done
}

# client_size: the main window's client area "W H".
client_size() {
  e2e_wait_main 30 | awk '$1 == "client" { print $4, $5 }'
}

touch -d '2001-01-01 00:00' "$bk/ToDrive.txt" "$bk/SizePos.txt"
label_p=$(cat "$BK_DRIVE_P/.windows-label")
e2e_start backup.exe
[ "$(client_size)" = "434 378" ] || e2e_fail "home client area $(client_size) at u 7"
[ "$(e2e_title)" = Sorvane ] || e2e_fail "home title '$(e2e_title)'"
expect_controls 7
[ "$(e2e_text 110)" = 鏡 ] || e2e_fail "folder box starts with '$(e2e_text 110)'"
[ "$(e2e_text 104)" = 'ファイル、フォルダーの登録' ] || e2e_fail "button 104: $(e2e_text 104)"
e2e_items 0 | grep -qx "P:\\\\$label_p" || e2e_fail "drive box without P:\\$label_p: $(e2e_items 0)"
e2e_items 0 | grep -q '^X:' && e2e_fail "drive box lists the unmapped X:"
[ "$(e2e_items 9 | tr '\n' ' ')" = '4 5 6 7 8 9 10 11 12 ' ] || e2e_fail "font box: $(e2e_items 9)"
[ "$(e2e_selected 9)" = 7 ] || e2e_fail "font box shows $(e2e_selected 9)"
[ "$(e2e_items 8 | tr '\n' ' ')" = 'はい いいえ ' ] || e2e_fail ".eml box: $(e2e_items 8)"
[ "$(e2e_selected 8)" = いいえ ] || e2e_fail ".eml box shows $(e2e_selected 8) for option 1"
e2e_screenshot backup-home-7 >/dev/null

e2e_pick 9 12
n=0
until [ "$(client_size)" = "744 648" ]; do
  n=$((n + 1))
  [ "$n" -lt 50 ] || e2e_fail "home client area $(client_size) after picking 12"
  sleep 0.2
done
expect_controls 12
[ "$(e2e_selected 9)" = 12 ] || e2e_fail "font box shows $(e2e_selected 9) after the rebuild"
e2e_screenshot backup-home-12 >/dev/null

e2e_close_main
e2e_wait || e2e_fail "backup.exe ended with status $?"
# Both files were dated 2001-01-01 00:00 (978307200) before the start.
[ "$(stat -c %Y "$bk/ToDrive.txt")" -gt 978307200 ] || e2e_fail "ToDrive.txt was not written at exit"
e2e_expect_bytes "$bk/ToDrive.txt" '*\n*\n*\n*\n1\n'
[ "$(head -n 1 "$bk/SizePos.txt")" = 12 ] || e2e_fail "SizePos.txt starts with $(head -n 1 "$bk/SizePos.txt")"
[ "$(stat -c %Y "$bk/SizePos.txt")" -gt 978307200 ] || e2e_fail "SizePos.txt was not written"
echo "backup home: controls at u 7 and 12, font rebuild, ToDrive.txt and SizePos.txt at exit"

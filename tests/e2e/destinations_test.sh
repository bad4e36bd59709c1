#!/bin/sh
# backup.exe from a fresh dist/, driven as a user drives it: combo picks with real clicks and
# keys (xdotool), typing into the folder box, the message dialogs answered by their buttons.
# Registers P:\鏡 on the drive labelled BKP and sees P:\鏡【BKP】 in every box; the
# already-registered, folder-name and existing-folder messages; a link with its list files,
# the power-off boxes, the link deletion refused and then done; a rename; the table written
# at exit.
. "$(dirname "$0")/e2e_common.sh"

ui="$E2E_BUILD/e2e/e2e_ui.exe"
[ -f "$ui" ] || e2e_fail "missing helper $ui"
bk="$E2E_DIST/BkList"
e2e_fresh_drive P >/dev/null
q=$(e2e_fresh_drive Q)
line='2C:\\Docs\ta.txt\t10000000000005\n'
printf "$line" >"$bk/P鏡1.ini"
printf 'stale\n' >"$bk/QBK3.ini"
combo="$E2E_TMP/combo.txt"
seen="$E2E_TMP/seen.txt"

# read_combo ID: what the helper sees of combo box ID of the home window, in UTF-8.
read_combo() {
  e2e_run "$ui" combo "$1" 10 >"$combo.raw" || e2e_fail "no combo box $1 on the home window"
  tr -d '\r' <"$combo.raw" | iconv -f CP932 -t UTF-8 >"$combo"
}

# items ID: the entries of combo box ID, one a line, in the box's order.
items() {
  read_combo "$1"
  sed -n 's/^item //p' "$combo"
}

# expect_items ID ENTRY...: combo box ID holds exactly these entries (in any order).
expect_items() {
  id=$1
  shift
  got=$(items "$id" | LC_ALL=C sort)
  want=$(for e in "$@"; do printf '%s\n' "$e"; done | LC_ALL=C sort)
  [ "$got" = "$want" ] || e2e_fail "box $id holds [$got], expected [$want]"
}

# pick ID ENTRY: opens combo box ID with a click and picks ENTRY with the arrow keys and
# Return, as a user does.
pick() {
  read_combo "$1"
  set -- "$1" "$2" $(sed -n 's/^rect //p' "$combo")
  xdotool mousemove $(( $3 + $5 / 2 )) $(( $4 + $6 / 2 ))
  sleep 0.5  # the drive box refreshes when the pointer comes onto it
  read_combo "$1"
  selected=$(sed -n 's/^selected //p' "$combo")
  wanted=$(sed -n 's/^item //p' "$combo" | awk -v e="$2" '$0 == e { print NR - 1; exit }')
  [ -n "$wanted" ] || e2e_fail "box $1 has no entry [$2]: $(cat "$combo")"
  [ "$selected" -ge 0 ] || selected=0
  xdotool click 1
  sleep 0.5
  n=$selected
  while [ "$n" -lt "$wanted" ]; do xdotool key Down; n=$((n + 1)); done
  while [ "$n" -gt "$wanted" ]; do xdotool key Up; n=$((n - 1)); done
  xdotool key Return
  sleep 0.5
}

# answer ANSWER BUTTON...: the dialog that opened shows these buttons; ANSWER presses one.
answer() {
  want=$1
  shift
  e2e_run "$ui" dialog "$want" 10 >"$seen.raw" ||
    e2e_fail "no dialog to answer '$want' (screen: $(e2e_screenshot destinations-no-dialog))"
  tr -d '\r' <"$seen.raw" | iconv -f CP932 -t UTF-8 | sed -n 's/^button \([^ ]*\) .*/\1/p' >"$seen"
  [ "$(cat "$seen")" = "$(printf '%s\n' "$@")" ] ||
    e2e_fail "the dialog showed the buttons [$(cat "$seen")], expected [$*]"
  sleep 0.5
}

# no_dialog: nothing opened.
no_dialog() {
  if e2e_run "$ui" dialog wait 1 >/dev/null; then e2e_fail "a dialog opened"; fi
}

# type_folder NAME: replaces the folder box's text by NAME, typed.
type_folder() {
  read_combo 0
  set -- "$1" $(sed -n 's/^rect //p' "$combo")
  # The folder box is 2u right of the drive box, as high as its text.
  xdotool mousemove $(( $2 + $4 + 30 )) $(( $3 + 10 )) click 1
  sleep 0.3
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type "$1"
  sleep 0.3
}

# One backup.exe serves the whole session of about 70 s.
E2E_TIMEOUT=240
e2e_start backup.exe
e2e_wait_window backup.exe >/dev/null
sleep 1

# The folder box starts with 鏡: picking the drive registers P:\鏡.
pick 0 'P:\BKP'
no_dialog
for id in 1 2 3 5 6; do expect_items "$id" 'P:\鏡【BKP】'; done

# The same again: the already-registered message, nothing added.
pick 0 'P:\BKP'
e2e_run "$ui" message 7 'P:\鏡【BKP】' 'すでに登録済です' >/dev/null ||
  e2e_fail "the dialog does not show the already-registered message"
answer ok 了解
expect_items 1 'P:\鏡【BKP】'

# A folder name no file name may hold.
type_folder 'a:b'
pick 0 'P:\BKP'
answer ok 了解
expect_items 1 'P:\鏡【BKP】'

# A folder that is already on the drive asks; "はい" registers.
mkdir -p "$q/BK"
type_folder 'BK'
pick 0 'Q:\BKQ'
answer yes はい いいえ
expect_items 1 'P:\鏡【BKP】' 'Q:\BK【BKQ】'

# Link P:\鏡 (source) to Q:\BK (target): the target's list files become the source's.
pick 5 'P:\鏡【BKP】'
no_dialog
pick 6 'Q:\BK【BKQ】'
e2e_run "$ui" message 7 '連動元' 'P:\鏡【BKP】' '連動先' 'Q:\BK【BKQ】' '' '処理を中止する場合は閉じる(x)を押す' \
  >/dev/null || e2e_fail "the dialog does not show the link-or-rename question"
answer link 連動化 名前変更
expect_items 10 'P:\鏡 > Q:\BK'
expect_items 2 'P:\鏡【BKP】' 'Q:\BK【BKQ】連動先'
e2e_expect_bytes "$bk/QBK1.ini" "$line"
[ ! -e "$bk/QBK3.ini" ] || e2e_fail "the target kept a list its source has not"

# The link target as a power-off destination: the link cannot be deleted until it goes.
pick 3 'Q:\BK【BKQ】連動先'
no_dialog
expect_items 4 'Q:\BK【BKQ】連動先'
pick 10 'P:\鏡 > Q:\BK'
answer ok 了解
expect_items 10 'P:\鏡 > Q:\BK'
pick 4 'Q:\BK【BKQ】連動先'
answer yes はい いいえ
expect_items 4

# Deleting the link deletes its target and the target's list files.
pick 10 'P:\鏡 > Q:\BK'
answer yes はい いいえ
expect_items 10
expect_items 1 'P:\鏡【BKP】'
[ ! -e "$bk/QBK1.ini" ] || e2e_fail "the deleted link target kept its list file"
e2e_expect_bytes "$bk/P鏡1.ini" "$line"
[ -d "$q/BK" ] || e2e_fail "the folder on the drive went"

# Rename: Q:\NEW gets copies of P:\鏡's list files; both stay registered, no link is made.
type_folder 'NEW'
pick 0 'Q:\BKQ'
no_dialog
pick 5 'P:\鏡【BKP】'
pick 6 'Q:\NEW【BKQ】'
answer rename 連動化 名前変更
expect_items 10
expect_items 1 'P:\鏡【BKP】' 'Q:\NEW【BKQ】'
e2e_expect_bytes "$bk/QNEW1.ini" "$line"
e2e_expect_bytes "$bk/P鏡1.ini" "$line"

e2e_run "$ui" home close 10 >/dev/null || e2e_fail "no home window to close"
e2e_wait || e2e_fail "backup.exe did not end after its home window closed (status $?)"
e2e_expect_bytes "$bk/ToDrive.txt" '*\nP:\\\213\276\nQ:\\NEW\n*\n*\n*\n1\n'
echo "ok ($E2E_NAME)"

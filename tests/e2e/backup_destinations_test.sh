#!/bin/sh
# backup.exe's home screen driven from outside as a user would: a destination registered with
# the folder box and the drive box shows with its volume label in every destination box; the
# messages for a destination registered twice, an empty folder box and a folder that already
# exists (いいえ cancels, the close mark registers); a power-off destination added, refused
# twice and deleted after its question; closing the window writes the destination table.
# (Links and renames: destinations_test.sh.)
. "$(dirname "$0")/e2e_common.sh"

bk="$E2E_DIST/BkList"
p=$(e2e_fresh_drive P)
q=$(e2e_fresh_drive Q)
lp=$(cat "$p/.windows-label")
lq=$(cat "$q/.windows-label")
mkdir -p "$q/既存"
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }

# in_boxes ENTRY ID...: ENTRY is an entry of every combo box ID.
in_boxes() {
  entry=$1
  shift
  e2e_controls >"$E2E_TMP/boxes"
  for id in "$@"; do
    awk -v id="$id" '$1 == "control" { inside = ($2 == id); next }
      inside && $1 == "item" { sub(/^item [0-9]+ /, ""); print }' "$E2E_TMP/boxes" |
      grep -qxF "$entry" || return 1
  done
}
# The boxes are refilled right after the pick or the answer; give them a moment.
expect_in_boxes() {
  e2e_until 5 in_boxes "$@" || e2e_fail "not every box of $(shift; echo "$@") has the entry $1"
}
not_in_box() { ! in_boxes "$@"; }
expect_not_in_box() {
  e2e_until 5 not_in_box "$1" "$2" || e2e_fail "box $2 still has $1"
}
box_is() { [ "$(e2e_items "$1" | tr '\n' '|')" = "$2" ]; }
expect_box() {
  e2e_until 5 box_is "$1" "$2" || e2e_fail "box $1 holds $(e2e_items "$1" | tr '\n' '|'), not $2"
}
# plain_message LINE...: the plain dialog shows these lines; answered with 了解.
plain_message() {
  e2e_message 7 "$@"
  e2e_dialog ok >"$E2E_TMP/dialog"
  grep -q '^button 了解 ' "$E2E_TMP/dialog" || e2e_fail "not the plain mode: $(cat "$E2E_TMP/dialog")"
}

e2e_start backup.exe
e2e_wait_main 30 >/dev/null

# 1. P:\鏡 registered: in every destination box, with the label.
e2e_type 110 鏡
e2e_pick 0 "P:\\$lp"
expect_in_boxes "P:\\鏡【$lp】" 1 2 3 5 6
e2e_screenshot backup-registered >/dev/null

# 2. The same again: the already-registered message, nothing added.
e2e_pick 0 "P:\\$lp"
plain_message "P:\\鏡【$lp】" 'すでに登録済です'
[ "$(e2e_items 1 | grep -cxF "P:\\鏡【$lp】")" = 1 ] || e2e_fail "P:\\鏡 listed twice"

# 3. An empty folder box: the folder-name message with the drive.
e2e_type 110 ''
e2e_pick 0 "Q:\\$lq"
plain_message "Q:\\$lq フォルダー名がありません" 'ヘルプ（？）を参考にしてください'

# 4. A folder that exists on the drive: the question; いいえ registers nothing, the close
#    mark registers.
e2e_type 110 既存
e2e_pick 0 "Q:\\$lq"
e2e_message 7 "Q:\\既存【$lq】" 'このフォルダーはバックアップ先にすでに存在します' '上書きされますが、登録しますか？'
e2e_dialog no >/dev/null
expect_not_in_box "Q:\\既存【$lq】" 1
e2e_pick 0 "Q:\\$lq"
e2e_dialog close >/dev/null
expect_in_boxes "Q:\\既存【$lq】" 1 2 3 5 6

# 5. Power-off: added, refused a second time, deleted after a question.
e2e_pick 3 "P:\\鏡【$lp】"
expect_in_boxes "P:\\鏡【$lp】" 4
e2e_pick 3 "P:\\鏡【$lp】"
plain_message "P:\\鏡【$lp】" 'すでに登録済です'
e2e_pick 4 "P:\\鏡【$lp】"
e2e_message 7 "P:\\鏡【$lp】" '本当に登録を削除しますか？'
e2e_dialog yes >/dev/null
expect_box 4 ''

# 6. Closing writes the table: no current destination, P:\鏡 and Q:\既存, no power-off
#    entry.
e2e_close_main
e2e_wait || e2e_fail "backup.exe ended with status $?"
sjis '*\nP:\\鏡\nQ:\\既存\n*\n*\n*\n1\n' >"$E2E_TMP/want"
cmp -s "$bk/ToDrive.txt" "$E2E_TMP/want" ||
  e2e_fail "ToDrive.txt: $(iconv -f CP932 -t UTF-8 "$bk/ToDrive.txt" | tr '\n' ' ')"
echo "backup destinations: registration, its messages and questions, power-off add and delete"

#!/bin/sh
# Drops from outside onto the list screen of backup.exe, as a file manager makes them (XDND,
# text/uri-list of file:// URIs under a test drive's folder, which Wine delivers as
# WM_DROPFILES): the pointer rests on a type zone, the drop lands there, and the zone's list
# file holds exactly the lines of what was dropped: a file on " ファイル ", a folder without
# its subfolders on " ミラー(除外) ", one with its subfolders and an empty one (a folder-only
# line) on " ミラー(全て) ", a folder with a dot file on " 差分(除外) " (an empty folder alone
# registers nothing), a folder with a 0x5C trail-byte subfolder on " 差分(全て) ". A drop
# while the pointer is on no zone registers nothing; a file already registered under another
# type is not registered again but listed in the duplicate report and the closing message.
. "$(dirname "$0")/e2e_common.sh"

bk="$E2E_DIST/BkList"
e2e_fresh_drive P >/dev/null
q=$(e2e_fresh_drive Q)
mkdir -p "$q/one" "$q/two/sub" "$q/three/表" "$q/three/空" "$q/four" "$q/empty" "$q/five/ソフト"
printf 'alpha' >"$q/one/a.txt"
printf 'xx' >"$q/two/x.txt"
printf 'not registered' >"$q/two/sub/y.txt"
printf 'ttt' >"$q/three/t.txt"
printf 'uuuu' >"$q/three/表/u.txt"
printf 'hhh' >"$q/four/h.txt"
printf 'dot' >"$q/four/.hidden"
printf 'f' >"$q/five/f.txt"
printf 'gg' >"$q/five/ソフト/g.txt"
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }
sjis 'P:\\鏡\nP:\\鏡\n*\n*\n*\n1\n' >"$bk/ToDrive.txt"
u=7

e2e_start backup.exe
e2e_wait_main 30 >/dev/null
e2e_open_list P 鏡
row=$((height - 2 * u))  # inside the zone band, between h - 3.5u and h

# drop_on_zone X PATH...: rests the pointer on client point (X, row), then drops PATH there.
drop_on_zone() {
  x=$1
  shift
  e2e_move_client "$x" "$row"
  sleep 0.5
  e2e_drop $((left + x)) $((top + row)) "$@" >/dev/null || e2e_fail "the drop at x $x was not taken"
}
# expect_list DIGIT FORMAT: BkList\P鏡DIGIT.ini becomes the bytes of FORMAT (UTF-8 here).
expect_list() {
  sjis "$2" >"$E2E_TMP/want$1"
  e2e_until 20 cmp -s "$bk/P鏡$1.ini" "$E2E_TMP/want$1" || {
    echo "expected:" >&2
    od -An -c "$E2E_TMP/want$1" >&2
    echo "found:" >&2
    od -An -c "$bk/P鏡$1.ini" >&2 2>/dev/null || echo "(no file)" >&2
    e2e_fail "P鏡$1.ini after the drop on zone $1"
  }
}

# Off every zone (above the band): nothing registered.
e2e_move_client $((7 * u)) $((height / 2))
sleep 0.5
e2e_drop $((left + 7 * u)) $((top + height / 2)) "$q/one/a.txt" >/dev/null || true
sleep 2
ls "$bk"/P鏡?.ini >/dev/null 2>&1 && e2e_fail "a drop beside the zones registered $(ls "$bk")"

drop_on_zone $((7 * u)) "$q/one/a.txt"
expect_list 1 '2Q:\\one\ta.txt\t10000000000005\n'
drop_on_zone $((20 * u)) "$q/two"
expect_list 2 '2Q:\\two\tx.txt\t20000000000002\n'
# x.txt again, now on " ファイル ": already registered under " ミラー(除外) ", so the type 1 list
# stays as it was; the duplicate report lists it and the closing message counts it.
drop_on_zone $((7 * u)) "$q/two/x.txt"
e2e_message 7 'ファイルの重複登録が他のタイプで 1 件あります' \
  '実行ファイルと同じ場所にある「重複登録リスト.txt」を確認してください。' \
  'リスト分は、このタイプ「ファイル」での登録はしません。'
e2e_dialog ok >/dev/null
sjis "発生日付[$(date +%Y/%m/%d)]　登録タイプ[ファイル]\nQ:\\\\two\\\\x.txt\tミラー(除外)\n" >"$E2E_TMP/report"
cmp -s "$E2E_DIST/　重複登録リスト.txt" "$E2E_TMP/report" ||
  e2e_fail "duplicate report: $(iconv -f CP932 -t UTF-8 "$E2E_DIST/　重複登録リスト.txt" 2>&1)"
cmp -s "$bk/P鏡1.ini" "$E2E_TMP/want1" || e2e_fail "the duplicate changed P鏡1.ini"

drop_on_zone $((35 * u)) "$q/three"
expect_list 3 '2Q:\\three\tt.txt\t30000000000003\n2Q:\\three\\空\t\b\b\b\t30000000000000\n2Q:\\three\\表\tu.txt\t30000000000004\n'
# An empty folder alone brings no file: nothing is registered. A dot file is left out.
drop_on_zone $((49 * u)) "$q/empty"
sleep 2
[ ! -e "$bk/P鏡4.ini" ] || e2e_fail "the empty folder made P鏡4.ini"
drop_on_zone $((49 * u)) "$q/four"
expect_list 4 '2Q:\\four\th.txt\t40000000000003\n'
drop_on_zone $((62 * u)) "$q/five"
expect_list 5 '2Q:\\five\tf.txt\t50000000000001\n2Q:\\five\\ソフト\tg.txt\t50000000000002\n'
e2e_screenshot backup-drops >/dev/null

e2e_close_main
e2e_until 10 eval '[ "$(e2e_title)" = Sorvane ]' || e2e_fail "the home screen did not come back"
e2e_close_main
e2e_wait || e2e_fail "backup.exe ended with status $?"
for digit in 1 2 3 4 5; do
  cmp -s "$bk/P鏡$digit.ini" "$E2E_TMP/want$digit" || e2e_fail "P鏡$digit.ini changed at exit"
done
echo "backup drops: one drop on each of the five zones, each list file byte for byte"

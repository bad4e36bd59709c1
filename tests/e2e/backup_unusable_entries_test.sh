#!/bin/sh
# backup.exe and endrun.exe from a fresh dist/ over a crafted destination table: the
# destination Q:\\..\..\..\victim (whose list file names "BkList\Q\\..\..\..\victim1.ini" lie
# outside BkList) registered, linked from Q:\BK and a power-off destination. backup.exe says
# so once at start-up and shows the entries; closing the list screen, a run of Q:\BK with its
# links and a run of all destinations write and delete nothing outside BkList and report the
# destination left out; the table is written back byte for byte; endrun.exe backs up Q:\BK
# only and reports the other.
. "$(dirname "$0")/e2e_common.sh"
. "$(dirname "$0")/e2e_windows_by_title.sh"

ui="$E2E_BUILD/e2e/e2e_ui.exe"
[ -f "$ui" ] || e2e_fail "missing helper $ui"
export BK_WINEDEBUG=-all

# The program folder two folders down, so that every folder the crafted names can reach lies
# in $E2E_TMP; victim files in each of them, in the program folder and in BkList.
mkdir -p "$E2E_TMP/a/b"
mv "$E2E_DIST" "$E2E_TMP/a/b/dist"
E2E_DIST="$E2E_TMP/a/b/dist"
bk="$E2E_DIST/BkList"
report="$E2E_DIST/　エラー報告.txt"
for dir in "$E2E_TMP" "$E2E_TMP/a" "$E2E_TMP/a/b" "$E2E_DIST" "$bk"; do
  for type in 1 2 3 4 5; do printf 'victim %s\n' "$type" >"$dir/victim$type.ini"; done
done
victims() {
  find "$E2E_TMP" -name 'victim*' | LC_ALL=C sort | while read -r f; do
    printf '%s %s\n' "$f" "$(md5sum <"$f")"
  done
  ls -A "$E2E_TMP/a" "$E2E_TMP/a/b"
  find "$E2E_TMP" -name '~bk*' ! -path "$bk/*"
}
before=$(victims)
untouched() {
  [ "$(victims)" = "$before" ] || e2e_fail "$1: outside BkList: $(victims)"
  [ -z "$(find "$q" -name 'victim*')" ] || e2e_fail "$1: a victim folder on Q:"
}

p=$(e2e_fresh_drive P)
q=$(e2e_fresh_drive Q)
mkdir -p "$p/docs"
printf 'alpha' >"$p/docs/a.txt"
bad='Q:\\\\..\\..\\..\\victim'
table="Q:\\\\BK\nQ:\\\\BK\n$bad\n*\nQ:\\\\BK\n$bad\n*\nQ:\\\\BK > $bad\n*\n1\n"
printf "$table" >"$bk/ToDrive.txt"
cp "$bk/ToDrive.txt" "$E2E_TMP/table"
printf '2P:\\docs\ta.txt\t10000000000005\n' >"$bk/QBK1.ini"
cp "$bk/QBK1.ini" "$E2E_TMP/list"

combo_items() {
  e2e_run "$ui" combo "$1" 10 | tr -d '\r' | iconv -f CP932 -t UTF-8 | sed -n 's/^item //p'
}
reported() {
  [ -f "$report" ] || e2e_fail "$1: no error report"
  iconv -f CP932 -t UTF-8 "$report" | grep -qxF '(PGM)アクセス拒否等。Q:\\..\..\..\victim' ||
    e2e_fail "$1: no (PGM) line for the destination left out: $(iconv -f CP932 -t UTF-8 "$report")"
}

e2e_start backup.exe
e2e_message 7 '「BkList\ToDrive.txt」に使えないバックアップ先の登録があります' \
  'Q:\\..\..\..\victim' 'Q:\BK > Q:\\..\..\..\victim' \
  'これらの登録ではファイルを作成も削除もしません' '登録を削除してから登録し直してください'
e2e_dialog ok >/dev/null || e2e_fail "no start-up message to answer"
home=$(window_named Sorvane)
combo_items 1 | grep -qxF 'Q:\\..\..\..\victim【BKQ】連動先' ||
  e2e_fail "the registered box does not show the entry: $(combo_items 1)"
combo_items 10 | grep -qxF 'Q:\BK > Q:\\..\..\..\victim' ||
  e2e_fail "the link box does not show the record: $(combo_items 10)"

# The list screen of Q:\BK, closed: the propagation passes the record over.
click "$home" 308 165
list=$(window_named "バックアップ先 Q:\\\\BK 【BKQ】")
close "$list"
home=$(new_window Sorvane "$home")
untouched "list screen"

# "バックアップの実行": Q:\BK is backed up, its link target left out and reported.
click "$home" 98 165
e2e_dialog close 60 >/dev/null || e2e_fail "no end-of-run message"
home=$(new_window Sorvane "$home")
[ "$(cat "$q/BK/docs/a.txt")" = alpha ] || e2e_fail "Q:\\BK was not backed up"
reported "run of Q:\\BK"
untouched "run of Q:\\BK"

# "登録全てのバックアップ": the same.
rm -rf "$q/BK" "$report"
click "$home" 320 93
e2e_dialog close 60 >/dev/null || e2e_fail "no end-of-run message"
home=$(new_window Sorvane "$home")
[ "$(cat "$q/BK/docs/a.txt")" = alpha ] || e2e_fail "Q:\\BK was not backed up by the run of all"
reported "run of all"
untouched "run of all"

close "$home"
e2e_wait || e2e_fail "backup.exe ended with $?"
cmp -s "$bk/ToDrive.txt" "$E2E_TMP/table" ||
  e2e_fail "the table was not written back as it was: $(od -c "$bk/ToDrive.txt" | head)"
cmp -s "$bk/QBK1.ini" "$E2E_TMP/list" || e2e_fail "the list of Q:\\BK changed"
untouched "exit"

# endrun.exe over the same table: Q:\BK backed up, the other power-off entry reported.
rm -rf "$q/BK" "$report" "$bk/err.txt"
e2e_start endrun.exe
e2e_run "$ui" overlay click 60 || e2e_fail "no countdown overlay"
e2e_wait || e2e_fail "endrun.exe ended with status $?"
[ "$(cat "$q/BK/docs/a.txt")" = alpha ] || e2e_fail "endrun did not back up Q:\\BK"
reported "endrun"
untouched "endrun"
cmp -s "$bk/ToDrive.txt" "$E2E_TMP/table" || e2e_fail "endrun changed the table"
echo "PASS unusable entries: nothing written or deleted outside BkList"

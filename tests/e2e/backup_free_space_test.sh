#!/bin/sh
# Drops onto the list screen of backup.exe for a destination on a small drive (S:, 8 MiB):
# the files of a drop are measured as a running total against the drive's free space, so
# after a file that passes it every later file of the drop is turned away too, each with an
# "(ENT)" line in the error report, while the files before it are registered and the closing
# message points to the report. A folder whose only file is turned away gets a folder-only
# line. A drop whose every file is turned away writes no list file.
. "$(dirname "$0")/e2e_common.sh"
e2e_small_drives_or_skip

bk="$E2E_DIST/BkList"
report="$E2E_DIST/　エラー報告.txt"
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }

e2e_fresh_drive S >/dev/null
q=$(e2e_fresh_drive Q)
mkdir -p "$q/ent" "$q/tree/大" "$q/alone"
printf 'alpha' >"$q/ent/a.txt"
truncate -s 9M "$q/ent/big.bin"   # sparse: 9 MiB by its size, next to nothing on disk
printf 'ccc' >"$q/ent/c.txt"
printf 'tttt' >"$q/tree/t.txt"
truncate -s 9M "$q/tree/大/huge.bin"
truncate -s 9M "$q/alone/z.bin"
sjis 'S:\\鏡\nS:\\鏡\n*\n*\n*\n1\n' >"$bk/ToDrive.txt"
u=7
error_message() {
  e2e_message 7 'ファイル登録でエラーが発生しました' \
    '実行ファイルと同じ場所にある「エラー報告.txt」を確認してください。'
  e2e_dialog ok >/dev/null
}
# expect_report FORMAT: the error report is the header of today and the lines of FORMAT.
expect_report() {
  sjis "発生日付[$(date +%Y/%m/%d)]\n$1" >"$E2E_TMP/report"
  cmp -s "$report" "$E2E_TMP/report" || {
    echo "expected:" >&2
    iconv -f CP932 -t UTF-8 "$E2E_TMP/report" >&2
    echo "found:" >&2
    iconv -f CP932 -t UTF-8 "$report" >&2 2>/dev/null || echo "(no file)" >&2
    e2e_fail "unexpected error report"
  }
}
# expect_list DIGIT FORMAT: BkList\S鏡DIGIT.ini holds exactly the bytes of FORMAT.
expect_list() {
  sjis "$2" >"$E2E_TMP/want$1"
  e2e_until 20 cmp -s "$bk/S鏡$1.ini" "$E2E_TMP/want$1" || {
    echo "expected:" >&2
    od -An -c "$E2E_TMP/want$1" >&2
    echo "found:" >&2
    od -An -c "$bk/S鏡$1.ini" >&2 2>/dev/null || echo "(no file)" >&2
    e2e_fail "S鏡$1.ini after the drop on zone $1"
  }
}

e2e_start backup.exe
e2e_wait_main 30 >/dev/null
e2e_open_list S 鏡
row=$((height - 2 * u))
drop_on_zone() {
  x=$1
  shift
  e2e_move_client "$x" "$row"
  sleep 0.5
  e2e_drop $((left + x)) $((top + row)) "$@" >/dev/null || e2e_fail "the drop at x $x was not taken"
}

# Three files on " ファイル ": a.txt fits; big.bin passes the free space; c.txt, 3 bytes,
# comes after it in the running total and is turned away as well.
drop_on_zone $((7 * u)) "$q/ent/a.txt" "$q/ent/big.bin" "$q/ent/c.txt"
error_message
expect_list 1 '2Q:\\ent\ta.txt\t10000000000005\n'
expect_report '(ENT)ドライブ S:\\ の空き領域不足で登録しません。Q:\\ent\\big.bin\n(ENT)ドライブ S:\\ の空き領域不足で登録しません。Q:\\ent\\c.txt\n'

# A folder with its subfolders on " ミラー(全て) ": t.txt fits; the subfolder's only file is too
# big for the drive, so the subfolder is registered as a folder-only line.
drop_on_zone $((35 * u)) "$q/tree"
error_message
expect_list 3 '2Q:\\tree\tt.txt\t30000000000004\n2Q:\\tree\\大\t\b\b\b\t30000000000000\n'
expect_report '(ENT)ドライブ S:\\ の空き領域不足で登録しません。Q:\\tree\\大\\huge.bin\n'
e2e_screenshot backup-free-space >/dev/null

# A lone file too big on " ファイル ": nothing is registered; the list file stays as it was.
drop_on_zone $((7 * u)) "$q/alone/z.bin"
error_message
expect_report '(ENT)ドライブ S:\\ の空き領域不足で登録しません。Q:\\alone\\z.bin\n'
cmp -s "$bk/S鏡1.ini" "$E2E_TMP/want1" || e2e_fail "the rejected drop changed S鏡1.ini"

e2e_close_main
e2e_until 10 eval '[ "$(e2e_title)" = Sorvane ]' || e2e_fail "the home screen did not come back"
e2e_close_main
e2e_wait || e2e_fail "backup.exe ended with status $?"
cmp -s "$bk/S鏡1.ini" "$E2E_TMP/want1" || e2e_fail "S鏡1.ini changed at exit"
echo "backup free space: (ENT) lines for a running total past a small drive's free space"

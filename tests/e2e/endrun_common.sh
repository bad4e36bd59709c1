#!/bin/sh
# Set-up shared by the end-to-end tests of endrun.exe, sourced after e2e_common.sh: the UI
# helper, the program's BkList and error report, the program's log, an earlier report, and
# the count of power-off requests in that log.
#
# The power-off request is read from Wine's own shutdown stub, which shuts nothing down and
# traces its arguments on the advapi channel: the shipped program runs unchanged.

ui="$E2E_BUILD/e2e/e2e_ui.exe"
[ -f "$ui" ] || e2e_fail "missing helper $ui"
export BK_WINEDEBUG=-all,fixme+advapi
bk="$E2E_DIST/BkList"
report="$E2E_DIST/　エラー報告.txt"
log="$E2E_TMP/endrun.exe.log"
earlier='発生日付[2024/01/02]\n(SYS)earlier error P:\\ > Q:\\BK\\docs\\c.txt\n'

to_sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }

# requests: how often the log shows $request, the power-off request the test looks for.
requests() { grep -c "$request" "$log" || true; }

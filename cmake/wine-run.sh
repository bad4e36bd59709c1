#!/bin/sh
# Runs one Windows program of the build under Wine, in the build tree's own prefix.
# scripts/wine-env.sh prepares the prefix, the drive letters and the display first.
here=$(cd "$(dirname "$0")/.." && pwd)
: "${BK_WINE_BUILD:=$here/build/windows}"
export WINEPREFIX="$BK_WINE_BUILD/wine-prefix"
export WINEDEBUG=-all
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export DISPLAY="${DISPLAY:-:${BK_DISPLAY:-77}}"
exec wine "$@"

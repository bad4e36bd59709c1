#!/bin/sh
# Runs one Windows program under Wine in the build tree's own prefix (ctest's emulator).
# The build tree is BK_WINE_BUILD, or the nearest folder above the current one holding
# wine-prefix/; scripts/wine-env.sh prepares the prefix, the drive letters and the display first.
build=${BK_WINE_BUILD:-}
if [ -z "$build" ]; then
  dir=$(pwd)
  while [ "$dir" != "/" ]; do
    if [ -d "$dir/wine-prefix" ]; then
      build=$dir
      break
    fi
    dir=$(dirname "$dir")
  done
fi
if [ -z "$build" ] || [ ! -d "$build/wine-prefix" ]; then
  echo "wine-run: no Wine prefix found (set BK_WINE_BUILD or run scripts/wine-env.sh BUILD_DIR)" >&2
  exit 2
fi

# Use the display the prefix was prepared with, never a developer's own display.
display_number=${BK_DISPLAY:-}
if [ -z "$display_number" ] && [ -f "$build/wine-env.txt" ]; then
  display_number=$(sed -n "s/^BK_DISPLAY='\(.*\)'$/\1/p" "$build/wine-env.txt")
fi

export WINEPREFIX="$build/wine-prefix"
# BK_WINEDEBUG lets a test read one of Wine's trace channels (e.g. its shutdown stub).
export WINEDEBUG="${BK_WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export DISPLAY=":${display_number:-77}"
exec wine "$@"

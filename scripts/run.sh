#!/bin/sh
# The main command: installs what is missing, builds the Windows programs into dist/, prepares
# Wine and its display, then shows the demo.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
build=build/windows

# The programs and dist/ only; the Windows tests are built by the test command.
build_windows() {
  cmake --preset windows >/dev/null
  cmake --build "$build" -j"$jobs" --target dist
}

# The demo: what dist/ holds, the folder a user copies to a PC.
demo() {
  echo
  echo "dist/ holds:"
  (cd dist && find . -type f | sort | sed 's|^\./|  |')
  echo
  echo "Run a program under Wine (display :${BK_DISPLAY:-77}), for example the layout reset:"
  echo "  (cd dist && BK_WINE_BUILD=$(pwd)/$build sh $(pwd)/cmake/wine-run.sh layoutreset.exe)"
}

sh scripts/deps.sh
build_windows
sh scripts/wine-env.sh "$build"
demo

# --- power-off runner demo (scripts/demo.sh): endrun.exe on a prepared data folder ---------
sh scripts/demo.sh "$build"

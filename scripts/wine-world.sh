#!/bin/sh
# Sourced by the scripts that drive the programs under Wine, from the repository root.

# wine_world BUILD_DIR: the Wine world that scripts/wine-env.sh prepared for the build (its
# display and drives as $BK_DISPLAY, $BK_DRIVE_P ...), exported for cmake/wine-run.sh; sets
# root, build (absolute) and wine_run.
wine_world() {
  root=$(pwd)
  build=$(cd "$1" && pwd)
  . "$build/wine-env.txt"
  export BK_WINE_BUILD="$build" BK_DISPLAY
  wine_run="$root/cmake/wine-run.sh"
}

#!/bin/sh
# Takes docs/screenshots/dialog-*.png, one screenshot of the message dialog per mode, and
# help-registration.png, the longest help text.
#   BK_DISPLAY=94 sh tests/dialog/take_screenshots.sh [BUILD_DIR]
# Needs the windows build and its Wine world (sh scripts/wine-env.sh BUILD_DIR).
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/windows}" && pwd)
out="$here/docs/screenshots"
mkdir -p "$out"
export BK_WINE_BUILD="$build"
display=":${BK_DISPLAY:-77}"
margin=12
timeout 120 sh "$here/cmake/wine-run.sh" "$build/tests/bk_window_tests.exe" \
    --gtest_also_run_disabled_tests \
    --gtest_filter=MessageDialogScreens.DISABLED_ShowEachModeForScreenshots |
  while read -r tag name geometry; do
    [ "$tag" = SHOT ] || continue
    size=${geometry%%+*}
    w=${size%x*}; h=${size#*x}
    pos=${geometry#*+}
    x=${pos%+*}; y=${pos#*+}
    import -display "$display" -window root \
      -crop "$((w + 2 * margin))x$((h + 2 * margin))+$((x - margin))+$((y - margin))" +repage \
      "$out/$name.png"
    echo "took $out/$name.png"
  done

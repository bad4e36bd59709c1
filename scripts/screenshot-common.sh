#!/bin/sh
# Set-up shared by the screenshot scripts, sourced from the repository root: the Wine world of
# a build, the e2e_ui helper, a work folder, the frames Wine draws itself for the run, and a
# folder of 3000 small pictures to back up.
. scripts/wine-world.sh

# screenshot_env BUILD_DIR: the Wine world of that build (its drives as $BK_DRIVE_P ...), root,
# build, wine_run and ui (the e2e_ui helper, built first).
screenshot_env() {
  wine_world "$1"
  export DISPLAY=":$BK_DISPLAY"
  cmake --build "$build" --target e2e_ui >/dev/null
  ui="$build/e2e/e2e_ui.exe"
}

# screenshot_work PREFIX: work, a fresh folder named after PREFIX; at exit it goes with $src,
# $dest and the frame setting.
screenshot_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap screenshot_cleanup EXIT
}

screenshot_cleanup() {
  sh "$wine_run" reg delete 'HKCU\Software\Wine\X11 Driver' /v Decorated /f </dev/null >/dev/null 2>&1 || true
  rm -rf "$work" "$src" "$dest"
}

# screenshot_program: a fresh copy of dist/ in $work/app, and $src afresh with 3000 small
# pictures (IMG_0001.jpg ...) and no $dest.
screenshot_program() {
  cp -R dist "$work/app"
  rm -rf "$src" "$dest"
  mkdir -p "$src"
  i=1
  while [ "$i" -le 3000 ]; do
    printf 'picture %d\n' "$i" >"$src/$(printf 'IMG_%04d.jpg' "$i")"
    i=$((i + 1))
  done
}

# screenshot_frames: from now on Wine draws the window frames itself (there is no window
# manager to draw title bars); the cleanup takes the setting out again.
screenshot_frames() {
  sh "$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
    </dev/null >/dev/null 2>&1
}

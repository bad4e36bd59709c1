#!/bin/sh
# The main program's demonstration, called by scripts/run.sh on the Xvfb display:
#   sh scripts/demo-backup.sh BUILD_DIR
# Copies dist/ to build/demo/backup, prepares files on drive P: and two registration lists for
# the destination R:\バックアップ, starts backup.exe there under Wine and drives it from outside
# as a user would: registers the destination (folder box and drive box), chooses it, looks at
# its list screen, runs the backup and reads the end-of-run message, then closes the program.
# A screenshot of each screen goes to build/demo/; the script says what it did.
set -eu
cd "$(dirname "$0")/.."
. scripts/wine-world.sh
wine_world "$1"
export DISPLAY=":$BK_DISPLAY"
demo="$root/build/demo"
app="$demo/backup"
cmake --build "$build" --target e2e_ui e2e_window >/dev/null
ui="$build/e2e/e2e_ui.exe"
window_tool="$build/e2e/e2e_window.exe"
main_class='　'

say() { echo "  $*"; }
shot() {
  sleep 0.5
  import -display "$DISPLAY" -window root "$demo/$1.png"
  say "screenshot: build/demo/$1.png ($2)"
}
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }
# on_main COMMAND ARGS...: e2e_window.exe on the main window; output in UTF-8.
on_main() {
  command=$1
  shift
  (cd "$app" && timeout 60 sh "$wine_run" "$window_tool" "$command" "$main_class" "$@" </dev/null) |
    tr -d '\r'
}
dialog() { (cd "$app" && timeout 60 sh "$wine_run" "$ui" dialog "$@" </dev/null) >/dev/null 2>&1; }
# entries ID: the entries of combo box ID.
entries() {
  on_main controls | awk -v id="$1" '
    $1 == "control" { inside = ($2 == id); next }
    inside && $1 == "item" { sub(/^item [0-9]+ /, ""); print }'
}

# --- the data: a program folder, files on P:, lists for R:\バックアップ ---------------------
rm -rf "$app"
mkdir -p "$demo"
cp -R dist "$app"
rm -f "$app"/endrun.exe "$app"/initialize.exe "$app"/layoutreset.exe
src="$BK_DRIVE_P/デモ"
dest="$BK_DRIVE_R/バックアップ"
rm -rf "$src" "$dest"
mkdir -p "$src/書類" "$src/写真/2024年" "$src/写真/2025年"
printf '今月の予定\n' >"$src/書類/予定表.txt"
printf 'a,b,c\n1,2,3\n' >"$src/書類/家計簿.csv"
i=1
while [ "$i" -le 40 ]; do
  printf 'photo %d\n' "$i" >"$src/写真/2024年/$(printf 'IMG_%04d.jpg' "$i")"
  printf 'photo %d\n' "$((i + 100))" >"$src/写真/2025年/$(printf 'IMG_%04d.jpg' "$((i + 100))")"
  i=$((i + 1))
done
for name in 予定表.txt 家計簿.csv; do
  sjis "2P:\\\\デモ\\\\書類\t$name\t1$(printf '%013d' "$(wc -c <"$src/書類/$name")")\n"
done >"$app/BkList/Rバックアップ1.ini"
# A mirror of P:\デモ\写真 with its subfolders, registered when its folders were still empty:
# the run finds and copies the 80 photos itself.
for folder in '' '\\2024年' '\\2025年'; do
  sjis "2P:\\\\デモ\\\\写真$folder\t\b\b\b\t30000000000000\n"
done >"$app/BkList/Rバックアップ3.ini"
# A destination on a drive that is not plugged in (X: never answers), to link to.
sjis '*\nX:\\予備\n*\n*\n*\n1\n' >"$app/BkList/ToDrive.txt"

echo
echo "Demo: backup.exe, the main program, driven from outside (display :$BK_DISPLAY)"
log="$demo/backup.log"
(cd "$app" && exec timeout 300 sh "$wine_run" backup.exe) </dev/null >"$log" 2>&1 &
pid=$!
if ! on_main window 30 >/dev/null; then
  say "no window of backup.exe appeared (see $log)"
  kill "$pid" 2>/dev/null || true
  exit 1
fi
sleep 1
shot home "the home screen"

# Register R:\バックアップ: the folder name first, then the drive.
label=$(cat "$BK_DRIVE_R/.windows-label")
on_main type 110 'バックアップ' >/dev/null
on_main pick 0 "R:\\$label" >/dev/null
say "typed バックアップ into the folder box and picked R:\\$label in the drive box"
entry="R:\\バックアップ【$label】"
if entries 1 | grep -qxF "$entry"; then
  say "registered: the boxes now list $entry"
else
  say "the registration did not show in the boxes: $(entries 1 | tr '\n' ' ')"
fi
on_main pick 2 "$entry" >/dev/null
say "chose $entry as the current destination"
shot home-registered "the home screen with the destination"

# Link it to X:\予備: source box, target box, then "連動化" in the question.
on_main pick 5 "$entry" >/dev/null
on_main pick 6 'X:\予備【】' >/dev/null
if dialog link 10; then
  say "linked $entry to X:\予備 (source box, target box, 連動化)"
  sleep 1
  say "link box: $(entries 10 | tr '\n' ' ')"
else
  say "no link question appeared"
fi

# The list screen of the destination, then back home.
on_main press 104 >/dev/null
sleep 1.5
title=$(on_main window 10 | sed -n 's/^title //p')
say "list screen: $title"
shot list "the list screen of R:\\バックアップ"
on_main key alt+F4 >/dev/null
sleep 1.5

# The backup run of the prepared lists, with its progress window and end-of-run message.
on_main press 103 >/dev/null
say "pressed バックアップの実行"
if (cd "$app" && timeout 30 sh "$wine_run" "$ui" progress wait 20 </dev/null) >/dev/null 2>&1; then
  shot run "the run screen"
fi
# Until the home screen is back; the end-of-run message on the way is read and answered.
n=0
while [ "$n" -lt 240 ]; do
  if dialog wait 1; then
    shot run-done "the end-of-run message"
    dialog ok 5 || true
    say "answered the end-of-run message"
  fi
  on_main text 104 >/dev/null 2>&1 && break
  n=$((n + 1))
done
sleep 1
shot home-after "the home screen after the run"

on_main key alt+F4 >/dev/null
status=0
wait "$pid" || status=$?
say "closed the home window; backup.exe ended with status $status"
say "destination table: $(iconv -f CP932 -t UTF-8 "$app/BkList/ToDrive.txt" | tr '\n' ' ')"
say "layout settings: $(tr '\n' ' ' <"$app/BkList/SizePos.txt")"
say "backed up on R: ($(find "$dest" -type f 2>/dev/null | wc -l) files):"
(cd "$BK_DRIVE_R" && find バックアップ -type f 2>/dev/null | sort | sed -n '1,4p;$p' | sed 's|^|    R:/|')
if [ -f "$app/　エラー報告.txt" ]; then
  say "error report: build/demo/backup/　エラー報告.txt"
  iconv -f CP932 -t UTF-8 "$app/　エラー報告.txt" | sed 's/^/    /' | head -n 5
fi

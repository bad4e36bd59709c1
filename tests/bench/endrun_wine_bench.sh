#!/bin/sh
# What the programs cost under Wine, timed from the start of the work to its end (not the
# program's start-up), on trees engine_bench generates (--make-tree):
#  1. endrun.exe's first run of FIRST files (one type-3 list of the power-off destination
#     Q:\BK) into an emptied Q:\BK;
#  2. endrun.exe's unchanged run of UNCHANGED files (the destination made by `cp -a`), side
#     by side with the native engine (engine_bench --run) over the same folders and list,
#     and the floor under it: folder_listing_floor.exe listing the same folders alone;
#  3. a drop of the folder of DROP files (tests/e2e/xdnd_drop.cpp) onto the " ミラー(全て) "
#     zone of backup.exe's list screen of R:\BK, with no list there yet.
#
#   sh tests/bench/endrun_wine_bench.sh SOURCE_DIR WINDOWS_BUILD NATIVE_BUILD
#        [FIRST=10000] [UNCHANGED=100000] [DROP=100000] [ROUNDS=3] [TREE=uniform]
#
# A count of 0 leaves that part out. Needs the Wine environment of WINDOWS_BUILD
# (scripts/wine-env.sh) and engine_bench in NATIVE_BUILD/tests.
#
# An endrun run is timed from the moment its progress window (the title
# "バックアップ先 Q:\BK 【…】") is on the display until it has gone again: the window opens when
# the run begins and closes when it ends, before the layout is written and the countdown
# shows. The display is asked every 10 ms or so (xdotool), which is the precision here.
# Start to countdown is printed beside it. A drop is timed from the moment the drag source
# starts (the pointer already rests on the zone) until the zone's list file is there:
# the list is saved once, at the end of the merge, by a rename. The native side of the
# unchanged run is a whole process, started and waited for; the order of the two sides turns
# every round. Figures only: the goals are in docs/engine.md.
set -eu
native_bench="$(cd "$3" && pwd)/tests/engine_bench"
first=${4:-10000}
unchanged=${5:-100000}
drop=${6:-100000}
rounds=${7:-3}
tree=${8:-uniform}
[ -x "$native_bench" ] || { echo "no $native_bench" >&2; exit 2; }
set -- "$1" "$2"
# Xvfb runs no window manager: Wine (winex11) waits 2 s for a hidden window to be withdrawn,
# then goes on and says so on its event channel. The bench takes those 2 s off what it
# measures across the hide of the progress window, for the one time-out the log shows there.
export BK_WINEDEBUG="${BK_WINEDEBUG:--all,fixme+event}"
E2E_TIMEOUT=600
E2E_PROGRAM_TIMEOUT=1200
. "$(dirname "$0")/../e2e/e2e_common.sh"
command -v xdotool >/dev/null || e2e_fail "xdotool missing"

ui="$E2E_BUILD/e2e/e2e_ui.exe"
floor="$E2E_BUILD/bench/folder_listing_floor.exe"
bk="$E2E_DIST/BkList"
src=$(e2e_fresh_drive P)
dest=$(e2e_fresh_drive Q)
drop_dest=$(e2e_fresh_drive R)
trap 'e2e_fresh_drive P >/dev/null; e2e_fresh_drive Q >/dev/null; e2e_fresh_drive R >/dev/null; e2e_cleanup' EXIT

now() { date +%s.%N; }
# seconds FROM TO [WITHDRAWN]: TO - FROM, less 2 s for each of WITHDRAWN hidden windows (below).
seconds() { awk -v a="$1" -v b="$2" -v w="${3:-0}" 'BEGIN { printf "%.3f", b - a - 2 * w }'; }
median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'; }
spread() { printf '%s\n' $1 | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f-%.3f", lo, hi }'; }

# make_tree FILES: the tree below P:\tree and its sorted list lines in $E2E_TMP/lines.
make_tree() {
  e2e_fresh_drive P >/dev/null
  "$native_bench" --make-tree "$tree" "$1" 0 "$src" "$E2E_TMP/lines" ||
    e2e_fail "engine_bench could not make the tree"
}

power_off_table() {
  printf '*\nQ:\\BK\n*\nQ:\\BK\n*\n*\n1\n' >"$bk/ToDrive.txt"
  rm -f "$bk/err.txt" "$E2E_DIST/　エラー報告.txt"
}

# progress_shown: true while the progress window of endrun.exe is on the display.
progress_shown() {
  xdotool search --onlyvisible --classname endrun.exe getwindowname %@ 2>/dev/null |
    grep -q '^バックアップ先 '
}

# endrun_round: one endrun run with the list in QBK3.ini; prints the seconds of the run
# (progress window shown until gone) and from the start until the countdown shows.
endrun_round() {
  power_off_table
  start=$(now)
  e2e_start endrun.exe
  until progress_shown; do
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "endrun.exe ended without a progress window"
    sleep 0.005
  done
  shown=$(now)
  while progress_shown; do sleep 0.005; done
  gone=$(now)
  withdrawn=$(grep -c 'wait_for_withdrawn_state.*timed out' "$E2E_TMP/endrun.exe.log" || true)
  e2e_run "$ui" overlay wait 240 >/dev/null || e2e_fail "no countdown overlay"
  countdown=$(now)
  e2e_run "$ui" overlay click 10 >/dev/null || true
  e2e_wait || true
  [ "$withdrawn" = 1 ] || e2e_fail "Wine waited for $withdrawn windows to be withdrawn, not 1"
  echo "$(seconds "$shown" "$gone" "$withdrawn") $(seconds "$start" "$countdown" "$withdrawn")"
}

header="$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start; $tree tree; $rounds rounds (medians; spread of the rounds in brackets)"
echo "$header"

if [ "$first" -gt 0 ]; then
  make_tree "$first"
  runs= totals=
  for round in $(seq "$rounds"); do
    rm -rf "$dest/BK"
    cp "$E2E_TMP/lines" "$bk/QBK3.ini"
    sync
    set -- $(endrun_round)
    [ "$(find "$dest/BK/tree" -type f | wc -l)" -eq "$first" ] || e2e_fail "the first run did not copy the tree"
    echo "first run round $round: run $1 s, start to countdown $2 s"
    runs="$runs $1" totals="$totals $2"
  done
  printf 'endrun.exe first run, %d files:        run %s s (%s), start to countdown %s s (%s)\n' \
    "$first" "$(median "$runs")" "$(spread "$runs")" "$(median "$totals")" "$(spread "$totals")"
fi

if [ "$unchanged" -gt 0 ]; then
  make_tree "$unchanged"
  rm -rf "$dest/BK"
  mkdir -p "$dest/BK"
  cp -a "$src/tree" "$dest/BK/"
  # The native engine over the same folders and list.
  work="$E2E_TMP/native"
  mkdir -p "$work/program/BkList"
  ln -s "$src" "$work/src"
  ln -s "$dest" "$work/dst"
  native_round() {
    cp "$E2E_TMP/lines" "$work/program/BkList/QBK3.ini"
    start=$(now)
    "$native_bench" --run "$work" thread || e2e_fail "the native run failed"
    seconds "$start" "$(now)"
  }
  wine_runs= wine_totals= native_runs=
  for round in $(seq "$rounds"); do
    cp "$E2E_TMP/lines" "$bk/QBK3.ini"
    if [ $((round % 2)) = 1 ]; then
      n=$(native_round)
      set -- $(endrun_round)
    else
      set -- $(endrun_round)
      n=$(native_round)
    fi
    echo "unchanged run round $round ($([ $((round % 2)) = 1 ] && echo native || echo Wine) first): endrun run $1 s, start to countdown $2 s, native engine $n s"
    wine_runs="$wine_runs $1" wine_totals="$wine_totals $2" native_runs="$native_runs $n"
  done
  w=$(median "$wine_runs") n=$(median "$native_runs")
  printf 'endrun.exe unchanged run, %d files:   run %s s (%s), start to countdown %s s (%s)\n' \
    "$unchanged" "$w" "$(spread "$wine_runs")" "$(median "$wine_totals")" "$(spread "$wine_totals")"
  printf 'native engine, same tree and list:     %s s (%s)\n' "$n" "$(spread "$native_runs")"
  printf 'Wine run / native run:                 %s\n' "$(awk -v w="$w" -v n="$n" 'BEGIN { printf "%.2f", w / n }')"
  # The floor under it: the same folders of both sides listed and nothing else, on as many
  # threads as the engine reads ahead with.
  floors=
  for round in $(seq "$rounds"); do
    set -- $(e2e_run "$floor" 0 'P:\tree' 'Q:\BK\tree')
    [ "${1:-}" = folders ] || e2e_fail "folder_listing_floor.exe printed no figures"
    floors="$floors $8" threads=$6
  done
  f=$(median "$floors")
  printf 'listing the same folders alone:        %s s (%s), on %d threads\n' "$f" "$(spread "$floors")" "$threads"
  printf 'Wine run / listing alone:              %s\n' "$(awk -v w="$w" -v f="$f" 'BEGIN { printf "%.2f", w / f }')"
fi

if [ "$drop" -gt 0 ]; then
  [ "$drop" = "$unchanged" ] && [ -d "$src/tree" ] || make_tree "$drop"
  rm -rf "$dest/BK"
  sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }
  printf 'R:\\BK\nR:\\BK\n*\n*\n*\n1\n' >"$bk/ToDrive.txt"
  rm -f "$bk"/RBK?.ini "$bk/BkList.tmp"
  mkdir -p "$drop_dest/BK"
  u=7
  e2e_start backup.exe
  e2e_wait_main 30 >/dev/null
  e2e_open_list R BK
  row=$((height - 2 * u))
  x=$((35 * u))
  e2e_drop >/dev/null 2>&1 || true  # builds the drag source (on first use) before any round
  drops=
  for round in $(seq "$rounds"); do
    rm -f "$bk/RBK3.ini"
    e2e_move_client "$x" "$row"
    sleep 0.5
    start=$(now)
    e2e_drop $((left + x)) $((top + row)) "$src/tree" >/dev/null || e2e_fail "the drop was not taken"
    until [ -e "$bk/RBK3.ini" ]; do
      kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "backup.exe ended during the drop"
      sleep 0.005
    done
    d=$(seconds "$start" "$(now)")
    # Folders that hold only folders get a folder-only line (name \b\b\b).
    lines=$(grep -c -v "$(printf '\t\b\b\b\t')" "$bk/RBK3.ini" || true)
    [ "$lines" -eq "$drop" ] || e2e_fail "the drop registered $lines files, not $drop"
    echo "drop round $round: $d s"
    drops="$drops $d"
    sleep 1
  done
  e2e_close_main
  e2e_until 10 eval '[ "$(e2e_title)" = Sorvane ]' || true
  e2e_close_main
  e2e_wait || true
  printf 'drop of %d files on backup.exe:      %s s (%s)\n' "$drop" "$(median "$drops")" "$(spread "$drops")"
fi

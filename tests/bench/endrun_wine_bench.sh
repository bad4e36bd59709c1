#!/bin/sh
# What Wine costs: endrun.exe from dist/ under Wine backs up a tree of FILES files (one type-3
# list of the power-off destination Q:\BK) that is already up to date, against the native
# engine on the same tree and list (engine_bench --run).
#
#   sh tests/bench/endrun_wine_bench.sh SOURCE_DIR WINDOWS_BUILD NATIVE_BUILD [FILES=10000] [ROUNDS=3]
#
# Needs the Wine environment of WINDOWS_BUILD (scripts/wine-env.sh) and engine_bench in
# NATIVE_BUILD/tests. An endrun round is timed from its start until its countdown shows (the
# run is over then; the countdown is cancelled with a click), and the same with a list of one
# file gives what starting endrun and showing its windows cost without the run. Figures only.
set -eu
native_bench="$(cd "$3" && pwd)/tests/engine_bench"
files=${4:-10000}
rounds=${5:-3}
[ -x "$native_bench" ] || { echo "no $native_bench" >&2; exit 2; }
set -- "$1" "$2"
E2E_TIMEOUT=300
. "$(dirname "$0")/../e2e/e2e_common.sh"

ui="$E2E_BUILD/e2e/e2e_ui.exe"
bk="$E2E_DIST/BkList"
src=$(e2e_fresh_drive P)
dest=$(e2e_fresh_drive Q)

now() { date +%s.%N; }
seconds() { echo "$2 - $1" | bc; }

# A tree of FILES small files in folders of 50 and its list lines, as engine_bench makes it.
python3 - "$src" "$files" >"$E2E_TMP/lines" <<'EOF'
import os, random, sys
root, count = sys.argv[1], int(sys.argv[2])
random.seed(20240601)
lines = []
for made in range(count):
    folder = made // 50
    relative = "tree/d%03d/s%02d" % (folder // 50, folder % 50)
    os.makedirs(os.path.join(root, relative), exist_ok=True)
    name = "f%06d.dat" % made
    size = random.randrange(8193) if random.randrange(10) else 8192 + random.randrange(120 * 1024 + 1)
    with open(os.path.join(root, relative, name), "wb") as out:
        out.write(b"x" * size)
    lines.append("2P:\\tree\\d%03d\\s%02d\t%s\t3%013d\n" % (folder // 50, folder % 50, name, size))
sys.stdout.write("".join(sorted(lines)))
EOF

power_off_table() {
  printf '*\nQ:\\BK\n*\nQ:\\BK\n*\n*\n1\n' >"$bk/ToDrive.txt"
  rm -f "$bk/err.txt" "$E2E_DIST/　エラー報告.txt"
}

# One endrun run: prints the seconds from its start until its countdown shows.
endrun_round() {
  power_off_table
  start=$(now)
  e2e_start endrun.exe
  e2e_run "$ui" overlay wait 240 >/dev/null || e2e_fail "no countdown overlay"
  shown=$(now)
  e2e_run "$ui" overlay click 10 >/dev/null || true
  e2e_wait || true
  seconds "$start" "$shown"
}

# The first run copies the tree; the rounds after it find everything up to date.
cp "$E2E_TMP/lines" "$bk/QBK3.ini"
endrun_round >/dev/null
[ "$(find "$dest/BK/tree" -type f | wc -l)" -eq "$files" ] || e2e_fail "the first run did not copy the tree"

# The native engine over the same folders and list.
work="$E2E_TMP/native"
mkdir -p "$work/program/BkList"
ln -s "$src" "$work/src"
ln -s "$dest" "$work/dst"

wine_times= native_times= start_times=
for round in $(seq "$rounds"); do
  cp "$E2E_TMP/lines" "$bk/QBK3.ini"
  wine_times="$wine_times $(endrun_round)"
  cp "$E2E_TMP/lines" "$work/program/BkList/QBK3.ini"
  start=$(now)
  "$native_bench" --run "$work" thread
  native_times="$native_times $(seconds "$start" "$(now)")"
  head -n 1 "$E2E_TMP/lines" >"$bk/QBK3.ini"
  start_times="$start_times $(endrun_round)"
done

median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
spread() { printf '%s\n' $1 | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f-%.3f", lo, hi }'; }
w=$(median "$wine_times") n=$(median "$native_times") b=$(median "$start_times")
echo "$files files, unchanged, $rounds rounds (medians; rounds in brackets); $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'endrun.exe under Wine, start to countdown        %.3f s (%s)\n' "$w" "$(spread "$wine_times")"
printf 'endrun.exe under Wine, one-file list (start-up)  %.3f s (%s)\n' "$b" "$(spread "$start_times")"
printf 'endrun.exe under Wine, the run alone             %.3f s\n' "$(echo "$w - $b" | bc)"
printf 'native engine (engine_bench --run, thread)       %.3f s (%s)\n' "$n" "$(spread "$native_times")"
printf 'Wine run / native run                            %.1f\n' "$(echo "($w - $b) / $n" | bc -l)"

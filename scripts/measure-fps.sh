#!/usr/bin/env bash
# Frame rates of the busiest view, the autoplay's first dive (mined items flying to the diver's
# stack), in a 1280x720 window under Xvfb with Mesa's software GL, beside the bare
# clear-and-swap ceiling measured on the same display in the same run. The dive figure counts
# the frames whose camera is under the sea (the first dive starts about 4 s in and lasts past
# 25 s); the whole run, island walk included, is shown beside it.
#   uncapped, all cores:  --fps-cap 0
#   capped, 2 cores:      taskset -c 0-1, LP_NUM_THREADS=2, the default 60 fps cap (and uncapped)
# The machine may be shared: every figure is the median of RUNS runs.
# Usage: scripts/measure-fps.sh [BUILD_DIR] [RUNS] [SECONDS]   (SEAQUARRY and SQ_BENCH override the binaries)
set -euo pipefail

build="${1:-build/default}"
runs="${2:-5}"
seconds="${3:-30}"
game="${SEAQUARRY:-$build/app/seaquarry}"
bench="${SQ_BENCH:-$build/bench/sq_bench}"
for f in "$game" "$bench"; do
  [ -x "$f" ] || { echo "measure-fps: $f is missing; build first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "measure-fps: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 1; }

work="$(mktemp -d)"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" LIBGL_ALWAYS_SOFTWARE=1

ceiling() {  # prints the clear-and-swap frames per second
  "$@" "$bench" --benchmark_filter=WindowClearAndSwap --benchmark_format=csv 2>/dev/null |
    awk -F, '/WindowClearAndSwap/ { print int($NF + 0.5) }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Appends "<dive fps> <whole-run fps> <dive draw calls>" of one autoplay run to file $1.
play() {
  local out="$1"
  shift
  rm -rf "$work/data"
  "$@" --autoplay --seconds "$seconds" --report-fps --data-dir "$work/data" 2>/dev/null |
    awk '/fps after the first frame/ { match($0, /s: [0-9.]+ fps/); all = substr($0, RSTART + 3, RLENGTH - 7) }
         /frames under water/ { match($0, /water: [0-9.]+ fps/); dive = substr($0, RSTART + 7, RLENGTH - 11)
                                match($0, /under water [0-9.]+ and/); calls = substr($0, RSTART + 12, RLENGTH - 16) }
         END { if (dive != "" && dive + 0 > 0) print dive, all, calls }' >>"$out"
}
col() { awk -v c="$1" '{ print $c }' "$2" | median; }

two=(taskset -c 0-1 env LP_NUM_THREADS=2)
for i in $(seq "$runs"); do
  ceiling env >>"$work/ceil_all"
  play "$work/game_all" "$game" --fps-cap 0
  ceiling "${two[@]}" >>"$work/ceil_two"
  play "$work/game_two" "${two[@]}" "$game"
  play "$work/game_two_uncapped" "${two[@]}" "$game" --fps-cap 0
done
for f in game_all game_two game_two_uncapped; do
  [ -s "$work/$f" ] || { echo "measure-fps: no run reached a dive ($f); try more SECONDS" >&2; exit 1; }
done
ca=$(median <"$work/ceil_all") ct=$(median <"$work/ceil_two")
ga=$(col 1 "$work/game_all") gt=$(col 1 "$work/game_two") gu=$(col 1 "$work/game_two_uncapped")
echo "runs: $runs of $seconds s (medians); figures are the dive's frames, the whole run in brackets"
echo "all cores: dive uncapped $ga fps ($(col 2 "$work/game_all") fps), $(col 3 "$work/game_all") draw calls per frame, clear-and-swap ceiling $ca fps, ratio $(awk "BEGIN{printf \"%.3f\", $ga/$ca}")"
echo "2 cores:   dive capped $gt fps ($(col 2 "$work/game_two") fps), uncapped $gu fps ($(col 2 "$work/game_two_uncapped") fps), ceiling $ct fps, ratio uncapped/ceiling $(awk "BEGIN{printf \"%.3f\", $gu/$ct}")"

#!/usr/bin/env bash
# Frame rates of the autoplay dive in a 1280x720 window under Xvfb with Mesa's software GL,
# beside the bare clear-and-swap ceiling measured on the same display in the same run.
#   uncapped, all cores:  --fps-cap 0
#   capped, 2 cores:      taskset -c 0-1, LP_NUM_THREADS=2, the default 60 fps cap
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

two=(taskset -c 0-1 env LP_NUM_THREADS=2)
for i in $(seq "$runs"); do
  ceiling env >>"$work/ceil_all"
  rm -rf "$work/data"
  "$game" --autoplay --seconds "$seconds" --report-fps --fps-cap 0 --data-dir "$work/data" 2>/dev/null |
    sed -n 's/.*s: \([0-9.]*\) fps after the first frame.*/\1/p' >>"$work/game_all"
  ceiling "${two[@]}" >>"$work/ceil_two"
  rm -rf "$work/data"
  "${two[@]}" "$game" --autoplay --seconds "$seconds" --report-fps --data-dir "$work/data" 2>/dev/null |
    sed -n 's/.*s: \([0-9.]*\) fps after the first frame.*/\1/p' >>"$work/game_two"
  rm -rf "$work/data"
  "${two[@]}" "$game" --autoplay --seconds "$seconds" --report-fps --fps-cap 0 --data-dir "$work/data" 2>/dev/null |
    sed -n 's/.*s: \([0-9.]*\) fps after the first frame.*/\1/p' >>"$work/game_two_uncapped"
done
ca=$(median <"$work/ceil_all") ga=$(median <"$work/game_all")
ct=$(median <"$work/ceil_two") gt=$(median <"$work/game_two") gu=$(median <"$work/game_two_uncapped")
echo "runs: $runs of $seconds s (medians)"
echo "all cores: game uncapped $ga fps, clear-and-swap ceiling $ca fps, ratio $(awk "BEGIN{printf \"%.2f\", $ga/$ca}")"
echo "2 cores:   game capped $gt fps (uncapped $gu fps), ceiling $ct fps, ratio uncapped/ceiling $(awk "BEGIN{printf \"%.2f\", $gu/$ct}")"

#!/usr/bin/env bash
# Instruction counts of the frame under callgrind, which the shared machine's noise does not
# move: the steady autoplay frame and the idle map frame (engine tick only, the difference of a
# 900- and a 300-frame run over 600), the UI pass inside them, and one GetComponent hit on the
# 8th of 8 components.
# Usage: scripts/bench-callgrind.sh [BUILD_DIR]   (default build/release)
set -euo pipefail

build="${1:-build/release}"
game="$build/app/seaquarry"
bench="$build/bench/sq_bench"
for f in "$game" "$bench"; do
  [ -x "$f" ] || { echo "bench-callgrind: $f is missing; build the release preset first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "bench-callgrind: valgrind is missing (scripts/install-deps.sh)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # mode frames
  local args=(--autoplay)
  [ "$1" = map ] && args=(--scene Map)
  mkdir -p "$work/data-$1-$2"
  valgrind --tool=callgrind --toggle-collect='sq::Engine::Tick*' --callgrind-out-file="$work/$1-$2.out" \
    "$game" --headless "${args[@]}" --frames "$2" --data-dir "$work/data-$1-$2" >"$work/$1-$2.log" 2>&1
}
total() { awk '/^(summary|totals):/ {print $2; exit}' "$1"; }
inclusive() {  # file symbol: the largest inclusive count shown for it
  callgrind_annotate --inclusive=yes --threshold=100 "$1" | grep -F "$2" |
    awk '{gsub(",", "", $1); if ($1 + 0 > m) m = $1 + 0} END {print m + 0}'
}
calls() {  # file symbol: calls made into it
  awk -v s="$2" '/^cfn=/ {id = $1; sub(/^cfn=/, "", id); sub(/\).*/, ")", id); if (index($0, " ")) name[id] = substr($0, index($0, " ") + 1); cur = name[id]}
                 /^fn=/ {id = $1; sub(/^fn=/, "", id); sub(/\).*/, ")", id); if (index($0, " ")) name[id] = substr($0, index($0, " ") + 1)}
                 /^calls=/ {if (index(cur, s)) {split($1, c, "="); n += c[2]}} END {print n + 0}' "$1"
}

for mode in autoplay map; do
  for n in 300 900; do run "$mode" "$n"; done
done
valgrind --tool=callgrind --callgrind-out-file="$work/get.out" "$bench" \
  --benchmark_filter='BM_GetComponent/1$' --benchmark_min_time=0.05 >"$work/get.log" 2>&1

per_frame() { echo $(( ($(total "$work/$1-900.out") - $(total "$work/$1-300.out")) / 600 )); }
ui_per_frame() {
  local sym='sq::Canvas::ForceUpdateCanvases()'
  echo $(( ($(inclusive "$work/$1-900.out" "$sym") - $(inclusive "$work/$1-300.out" "$sym")) / 600 ))
}
lookup='LookUp<(anonymous namespace)::Part7>'
echo "callgrind: steady autoplay frame        $(per_frame autoplay) Ir (engine tick)"
echo "callgrind: idle map frame               $(per_frame map) Ir (engine tick)"
echo "callgrind: UI pass per idle map frame   $(ui_per_frame map) Ir"
echo "callgrind: UI pass per autoplay frame   $(ui_per_frame autoplay) Ir"
echo "callgrind: GetComponent hit, 8th of 8   $(( $(inclusive "$work/get.out" "$lookup") / $(calls "$work/get.out" "$lookup") )) Ir per call"

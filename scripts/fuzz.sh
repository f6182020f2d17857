#!/usr/bin/env bash
# Runs each libFuzzer target of the fuzz build on its seeds for a given time.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 60 s, every target)
# Seeds come from content/ and the test data; what a run finds new stays in
# build/fuzz/corpus/<target>, crashes in build/fuzz/artifacts/<target>. Exits non-zero when a
# target crashed, leaked or timed out, naming the input that did it.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
BUILD=build/fuzz
ALL=(game_state resource_document scene_document animator_controller game_assets wav png prefs_file command_line
     localization_xml localization_json localization_table store_page)
TARGETS=("${@:-${ALL[@]}}")
[ $# -gt 0 ] && TARGETS=("$@") || TARGETS=("${ALL[@]}")

R=content/resources
seeds_of() {
    case "$1" in
        game_state) echo tests/game/core/data ;;
        resource_document) echo $R/Flights $R/ItemAssets $R/Windows $R/Levels tests/engine/resources/data ;;
        scene_document) echo $R/Scenes tests/game/integration/data/Scenes ;;
        animator_controller) echo $R/Animators tests/engine/anim/data/Animators ;;
        game_assets) echo $R/Levels $R/Upgrades $R/ItemAssets $R/Windows $R/Flights "$BUILD/seeds/game_assets" ;;
        wav) echo $R/Sounds ;;
        png) echo $R/Sprites ;;
        prefs_file) echo "$BUILD/seeds/prefs_file" ;;
        command_line) echo "$BUILD/seeds/command_line" ;;
        localization_*) echo tests/framework/localization/data ;;
        store_page) echo tests/framework/store/data/pages ;;
    esac
}

make_seeds() {
    mkdir -p "$BUILD/seeds/game_assets" "$BUILD/seeds/command_line" "$BUILD/seeds/prefs_file"
    cp $R/*.json "$BUILD/seeds/game_assets/"
    local n=0
    for line in "--headless --frames 10" "--seconds=2.5 --autoplay --data-dir /tmp/x" "--size 640x480 --vsync" \
                "--print-save --data-dir d" "--scene RenderSample --screenshot a.png" "--help" "--frames"; do
        printf '%s' "$line" | tr ' ' '\0' > "$BUILD/seeds/command_line/$n"
        n=$((n + 1))
    done
    [ -f "$BUILD/seeds/prefs_file/ours.sqlite" ] || python3 scripts/fuzz_prefs_seeds.py "$BUILD/seeds/prefs_file"
}

# One target: its own log, corpus and artifacts; a line with its runs and coverage.
fuzz_one() {
    local t=$1 bin="$BUILD/fuzz/fuzz_$1"
    mkdir -p "$BUILD/corpus/$t" "$BUILD/artifacts/$t"
    local failed=0
    # shellcheck disable=SC2046
    "$bin" -max_total_time="$SECONDS_EACH" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$t/" \
        "$BUILD/corpus/$t" $(seeds_of "$t") > "$BUILD/fuzz-$t.log" 2>&1 || failed=1
    local runs cov
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/fuzz-$t.log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$BUILD/fuzz-$t.log" | tail -n 1 | grep -o '[0-9]*' || true)
    if [ $failed -ne 0 ]; then
        echo "fuzz: $t FAILED; see $BUILD/fuzz-$t.log and $BUILD/artifacts/$t/" >&2
        tail -n 30 "$BUILD/fuzz-$t.log" >&2
        return 1
    fi
    echo "fuzz: $t: ${runs:-?} runs, coverage ${cov:-?} in ${SECONDS_EACH} s"
}

make_seeds
for t in "${TARGETS[@]}"; do
    [ -x "$BUILD/fuzz/fuzz_$t" ] || { echo "fuzz: $BUILD/fuzz/fuzz_$t is not built; run make fuzz" >&2; exit 2; }
done
# As many targets at a time as there are cores, so CI's time stays near one target's per core.
JOBS=${FUZZ_JOBS:-$(nproc)}
status=0
running=0
for t in "${TARGETS[@]}"; do
    if [ $running -ge "$JOBS" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    fuzz_one "$t" &
    running=$((running + 1))
done
while [ $running -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
exit $status

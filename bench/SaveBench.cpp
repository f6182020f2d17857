// What a save costs the frame now that the commit runs on the store's writer thread: the main
// thread serializes the tree and hands the text over, nothing more. Two states: the shipped
// game's own after an hour of autoplay, and the large synthetic one of GameStateBench.cpp
// (100 levels of 200 mining objects). The commit each save used to wait for is in
// BM_GameStateCommitToStore; a save is the main-thread time here plus nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameState.h"
#include "game/core/GameStateReader.h"
#include "game/core/GameStateWriter.h"
#include "game/core/SaveManager.h"

namespace SaveManagerPackage {
void BuildLargeGameState(GameState& s);  // GameStateBench.cpp
}

namespace {

namespace fs = std::filesystem;
using namespace SaveManagerPackage;

fs::path Scratch(const char* what) {
    return fs::temp_directory_path() / ("sq-bench-" + std::string(what) + "-" + std::to_string(getpid()));
}

// The saved text of the shipped game after an hour of the built-in player, made once by the
// game binary beside this one; empty when that fails.
const std::string& ShippedHourText() {
    static const std::string text = [] {
        const fs::path game =
            fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "seaquarry";
        const fs::path dir = Scratch("hour");
        fs::remove_all(dir);
        const std::string run = game.string() + " --headless --autoplay --seconds 3600 --data-dir " +
                                dir.string() + " > /dev/null 2>&1";
        std::string saved;
        if (std::system(run.c_str()) == 0 && sq::PlayerPrefs::OpenReadOnly((dir / "prefs.sqlite").string()))
            saved = sq::PlayerPrefs::GetString(SaveManager::GameStateSaveKey);
        sq::PlayerPrefs::Close();
        fs::remove_all(dir);
        return saved;
    }();
    return text;
}

// Main-thread time of SaveToPreferences (serialize, hand over, log line); the commit on the
// writer thread is waited for outside the timing. One value changes each time, so every
// save commits, as a save after progress does.
// With `waitInFrame` the commit is waited for inside the timing: what the frame paid when the
// main thread committed itself (the time before the writer thread), for a ratio in one run.
void MeasureSave(benchmark::State& state, GameState& tree, bool waitInFrame = false) {
    const fs::path dir = Scratch("save");
    fs::remove_all(dir);
    sq::Debug::ClearSinks();  // the log line's console write is not the save's cost
    if (!sq::PlayerPrefs::Open((dir / "prefs.sqlite").string())) return state.SkipWithError("no store");
    size_t bytes = 0;
    for (auto _ : state) {
        tree.StatisticState.PlayerDieCount += 1;
        SaveManager::SaveToPreferences(tree, SaveManager::GameStateSaveKey);
        if (waitInFrame) {
            sq::PlayerPrefs::WaitForWrites();
            continue;
        }
        state.PauseTiming();
        sq::PlayerPrefs::WaitForWrites();
        state.ResumeTiming();
    }
    bytes = sq::PlayerPrefs::GetString(SaveManager::GameStateSaveKey).size();
    if (sq::PlayerPrefs::Writes().failed > 0) state.SkipWithError("a commit failed");
    sq::PlayerPrefs::Close();
    sq::Debug::ResetSinks();
    fs::remove_all(dir);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SaveMainThreadShippedHour(benchmark::State& state) {
    GameState tree;
    std::string why;
    if (ShippedHourText().empty()) return state.SkipWithError("the hour of autoplay left no save");
    if (!GameStateReader::Read(ShippedHourText(), tree, &why)) return state.SkipWithError(why.c_str());
    MeasureSave(state, tree);
}
BENCHMARK(BM_SaveMainThreadShippedHour)->Unit(benchmark::kMicrosecond);

void BM_SaveWithCommitInFrameShippedHour(benchmark::State& state) {
    GameState tree;
    std::string why;
    if (ShippedHourText().empty()) return state.SkipWithError("the hour of autoplay left no save");
    if (!GameStateReader::Read(ShippedHourText(), tree, &why)) return state.SkipWithError(why.c_str());
    MeasureSave(state, tree, true);
}
BENCHMARK(BM_SaveWithCommitInFrameShippedHour)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveMainThreadLarge(benchmark::State& state) {
    GameState tree;
    BuildLargeGameState(tree);
    MeasureSave(state, tree);
}
BENCHMARK(BM_SaveMainThreadLarge)->Unit(benchmark::kMillisecond);

void BM_SaveWithCommitInFrameLarge(benchmark::State& state) {
    GameState tree;
    BuildLargeGameState(tree);
    MeasureSave(state, tree, true);
}
BENCHMARK(BM_SaveWithCommitInFrameLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Save and load of a large game state (100 levels of 200 mining objects, 50 upgrades, 100
// buildings): the serialized size, the time to write the JSON, to read it back, and to commit
// it to the preference store. Everything here is header-only in game/core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameState.h"
#include "game/core/GameStateReader.h"
#include "game/core/GameStateWriter.h"

namespace {

using namespace SaveManagerPackage;

// A GUID-shaped id, as the mining objects' Guid components give them.
std::string Guid(int level, int object) {
    // Holds 36 characters and the terminator: groups of 8, 4, 4, 4 and 12 hex digits with four
    // dashes. Level 1, object 2 gives 00001ef1-0001-4002-a001-0000000f4245. Level and object each
    // have a group of their own, so no two mining objects of the tree share an id.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-a%03x-%012x", level * 7919 + object, level, object,
                  level, level * 1000003 + object);
    return text;
}

}  // namespace

namespace SaveManagerPackage {
// Also used by SaveBench.cpp.
void BuildLargeGameState(GameState& s) {
    s.GeneralState.IsGDPRAccepted = true;
    s.MapSwitchState.CurrentScene = "Map_Ocean";
    for (int i = 0; i < 12; ++i)
        s.TutorialState.CompletedTutorialSequenceNames.push_back("Sequence_" + std::to_string(i));
    for (const char* item : {"MiningItem", "Money", "Crystal", "Gold", "Pearl"})
        s.InventoryState.inventoryItemDatas[item] = 123456;
    s.StatisticState.TotalTimeInGameInSeconds = 86400.125f;
    bool isNew = false;
    for (int level = 0; level < 100; ++level) {
        LevelState& l = s.LevelStates.GetLevelStateOrCreateNew("Level_" + std::to_string(level), isNew);
        l.IsPurchased = true;
        l.OpenFloorIndices = {1, 2, 3, 4};
        for (int object = 0; object < 200; ++object) {
            MiningObjectState& m =
                l.MiningObjectStates.GetMiningObjectStateOrCreateNew(Guid(level, object), isNew);
            m.DamageReceived = static_cast<float>(object) * 1.37f;
            // The time follows multiples of three and the flag below follows even numbers, so the
            // saved text holds all four mixes: object 0 has both, 2 only the flag, 3 only the time
            // and 1 neither.
            m.DieTime = object % 3 == 0 ? 1767225600 + object : 0;
            m.WasDie = object % 2 == 0;
        }
    }
    s.LevelStates.CurrentLevelStateId = "Level_99";
    for (int i = 0; i < 50; ++i)
        s.UpgradesState.TryGetUpgradeStateOrCreateNew("Upgrade_" + std::to_string(i)).Level = i % 7;
    for (int i = 0; i < 100; ++i) {
        ConstructionState& c =
            s.ConstructionStates.GetConstructionStateOrCreateNew("Building_" + std::to_string(i), isNew);
        c.NumberItemsToBuild = i * 25;
        c.IsBuilt = i % 4 == 0;
    }
}

}  // namespace SaveManagerPackage

namespace {

// The tree is built on the first call and kept until the process ends, so all benchmarks here
// share it and must leave it unchanged. They call this before their timed loops, which keeps the
// building cost out of the figures.
const GameState& Large() {
    static GameState* state = [] {
        auto* s = new GameState();
        BuildLargeGameState(*s);
        return s;
    }();
    return *state;
}

void BM_GameStateSerialize(benchmark::State& state) {
    const GameState& tree = Large();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = GameStateWriter::Write(tree);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_GameStateSerialize)->Unit(benchmark::kMillisecond);

void BM_GameStateParse(benchmark::State& state) {
    const std::string text = GameStateWriter::Write(Large());
    for (auto _ : state) {
        // A fresh tree for each pass, so that a read does not start from the fields the last one
        // filled. Making and destroying the tree is therefore part of the measured time.
        GameState tree;
        std::string why;
        if (!GameStateReader::Read(text, tree, &why)) return state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(&tree);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GameStateParse)->Unit(benchmark::kMillisecond);

// The store write of SaveManager: set the text and flush it in one transaction. The text
// alternates between two saves so that every iteration commits.
void BM_GameStateCommitToStore(benchmark::State& state) {
    // mkdtemp replaces the six X characters in place, so the string must be writable, and it holds
    // the real folder name only after the call succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "sq-save-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return state.SkipWithError("cannot make a folder");
    const std::filesystem::path dir = pattern;
    if (!sq::PlayerPrefs::Open((dir / "prefs.db").string()))
        return state.SkipWithError("cannot open a store");
    // Both texts are made before the loop, so serializing is not timed. The second is the same
    // JSON with one space added, which is enough to make it a different value.
    const std::string texts[2] = {GameStateWriter::Write(Large()), GameStateWriter::Write(Large()) + " "};
    int i = 0;
    for (auto _ : state) {
        // The index is raised first, so the first pass stores texts[1], the next texts[0], and so
        // on.
        sq::PlayerPrefs::SetString("game_state_save", texts[++i % 2]);
        if (!sq::PlayerPrefs::Save()) return state.SkipWithError("Save failed");
    }
    // The store is closed before its folder is deleted. The error_code form of remove_all keeps a
    // failed cleanup from throwing out of the benchmark.
    sq::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.counters["bytes"] = static_cast<double>(texts[0].size());
}
// Wall time is used because a commit can wait for the disk, and CPU time would leave that wait
// out.
BENCHMARK(BM_GameStateCommitToStore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

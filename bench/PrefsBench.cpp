// Save() cost of the preference store: one multi-MB string (the saved game state) and many
// small framework keys. Each iteration changes the values so every Save() commits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace {

// Opens the preference store in a new temporary folder and removes both when the scope ends. The
// constructor reports failure only through ok(), so callers check that before they use the store.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sq-prefs-bench-XXXXXX").string();
        // Set only when the folder was really made; an empty path tells the destructor that there
        // is nothing to delete.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        ok_ = !dir_.empty() && sq::PlayerPrefs::Open((dir_ / "prefs.db").string());
    }
    ~BenchStore() {
        // Closed first, so that the database is no longer open when its folder is removed.
        sq::PlayerPrefs::Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

void BM_PrefsSaveLargeString(benchmark::State& state) {
    BenchStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a store");
    // Two values of equal length but different content: each pass writes the same number of bytes,
    // yet differs from the one before.
    std::string values[2] = {std::string(state.range(0), 'a'), std::string(state.range(0), 'b')};
    sq::PlayerPrefs::SetInt("other", 1);
    int i = 0;
    for (auto _ : state) {
        sq::PlayerPrefs::SetString("game_state_save", values[++i % 2]);
        if (!sq::PlayerPrefs::Save()) return state.SkipWithError("Save failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsSaveLargeString)->Arg(2 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrefsSaveSmallKeys(benchmark::State& state) {
    BenchStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a store");
    std::string keys[100];
    for (int k = 0; k < 100; ++k)
        keys[k] = "zuvgroupvolume" + std::to_string(k);
    int32_t i = 0;
    for (auto _ : state) {
        // Raised before use, so the first pass writes 1 and all 100 keys get a new number in each
        // pass.
        ++i;
        for (const std::string& key : keys)
            sq::PlayerPrefs::SetInt(key, i);
        if (!sq::PlayerPrefs::Save()) return state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_PrefsSaveSmallKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame's flush request with nothing to write.
void BM_PrefsSaveUnchanged(benchmark::State& state) {
    BenchStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a store");
    sq::PlayerPrefs::SetString("game_state_save", std::string(2 << 20, 'a'));
    // Writes the large value before timing starts, so the calls in the loop find no change to
    // commit.
    sq::PlayerPrefs::Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(sq::PlayerPrefs::Save());
}
BENCHMARK(BM_PrefsSaveUnchanged);

}  // namespace

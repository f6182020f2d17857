// Level 1 as the game plays it headless: one frame of the map scene's game logic with the
// built-in player diving, mining and buying, and with nobody playing (p50 and p99 per frame,
// heap allocations per frame), and the start-up of the game's process up to its first
// gameplay frame (median per start). Every repetition starts from an empty data folder and a
// fresh saved tree, so each one measures the same play.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Autoplay.h"
#include "bench/CountingAllocator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DesktopInput.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/AwakeStatic.h"
#include "game/core/GameStateManager.h"
#include "game/economy/InventoryManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

fs::path ContentDir() {
    if (const char* dir = std::getenv("SQ_CONTENT_DIR")) return dir;
    return SQ_CONTENT_DIR;
}

fs::path ScratchDir(const char* what) {
    return fs::temp_directory_path() / ("sq-bench-" + std::string(what) + "-" + std::to_string(getpid()));
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

std::unique_ptr<sq::DesktopInput> g_desktop;

// The map scene set up as the app sets it up (headless, or in a window when `window`), from
// an empty data folder. False when no window can be opened.
bool OpenMap(const fs::path& data, bool window) {
    fs::remove_all(data);
    fs::create_directories(data);
    sq::Engine::Reset();
    sq::Input::Reset();
    sq::Physics::ResetState();
    sq::Resources::ClearCache();
    // The saved tree outlives Engine::Reset; without this a later run would find the level
    // already mined.
    SaveManagerPackage::GameStateManager::ResetForTests();
    Game::InventoryManager::ResetForTests();
    ZUV::ADS::AdsManager::ResetForTests();
    sq::app::RegisterAppTypes();
    if (!sq::PlayerPrefs::Open((data / "prefs.sqlite").string())) std::abort();
    const int64_t startMs = sq::WallClock::NowMilliseconds();
    sq::WallClock::SetOverride(
        [startMs] { return startMs + int64_t(sq::Time::unscaledTimeAsDouble() * 1000.0); });
    sq::Audio::Init(sq::AudioBackend::Null);
    if (window) {
        sq::WindowOptions w;
        w.width = 1280, w.height = 720;
        auto gl = sq::GlRenderer::Create(w);
        if (!gl) return false;
        g_desktop = std::make_unique<sq::DesktopInput>(gl->window());
        sq::Renderer::Install(std::move(gl));
    } else {
        sq::Renderer::Install(std::make_unique<sq::NullRenderer>());
        sq::Screen::SetSize(1280, 720);
        sq::Input::Install();
    }
    SaveManagerPackage::GameStateManager::GameState();
    Game::InventoryManager::Load();
    if (!ZUV::AwakeStatic::HasRun(ZUV::StartupStage::BeforeFirstScene))
        ZUV::AwakeStatic::RunStage(ZUV::StartupStage::BeforeFirstScene);
    sq::Resources::SetRoot((ContentDir() / "resources").string());
    sq::Resources::InstallSceneProvider();
    sq::Resources::LoadBuildSettings();
    sq::SceneManager::LoadScene("Map");
    sq::Engine::Tick(kFrame);
    if (!ZUV::AwakeStatic::HasRun(ZUV::StartupStage::AfterFirstScene))
        ZUV::AwakeStatic::RunStage(ZUV::StartupStage::AfterFirstScene);
    return true;
}

void OpenMapHeadless(const fs::path& data) {
    OpenMap(data, false);
}

void CloseMap(const fs::path& data) {
    sq::Engine::Reset();
    g_desktop.reset();
    sq::PlayerPrefs::Close();
    sq::Renderer::Shutdown();
    sq::Audio::Shutdown();
    sq::WallClock::SetOverride(nullptr);
    fs::remove_all(data);
}

// Per frame of level 1 (range 1: the built-in player at work; range 0: nobody playing); the
// first three seconds (scene start, the walk to the lift) are played before measuring.
void BM_MapFrameHeadless(benchmark::State& state) {
    const fs::path data = ScratchDir("frame");
    OpenMapHeadless(data);
    auto autoplay = state.range(0) == 1 ? std::make_unique<sq::app::Autoplay>() : nullptr;
    for (int i = 0; i < 180; ++i)
        sq::Engine::Tick(kFrame);
    std::vector<double> us;
    us.reserve(size_t(state.max_iterations));
    const int64_t allocsBefore = sq::bench::Allocations();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sq::Engine::Tick(kFrame);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
    }
    const int64_t allocs = sq::bench::Allocations() - allocsBefore;
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
    if (autoplay) {
        state.counters["dives"] = autoplay->Totals().dives;
        state.counters["mined"] = autoplay->Totals().objectsMined;
    }
    autoplay.reset();
    CloseMap(data);
}
// 6000 frames: 100 s of play, several dives.
BENCHMARK(BM_MapFrameHeadless)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

// Heap allocations per frame after the scene settled: headless with nobody playing (range
// 0), headless under autoplay, which dives, mines and buys, so some frames create objects
// (range 1), and in a window with nobody playing (range 2) and under autoplay (range 3; both
// need a display: xvfb-run). The mean, the median frame and the share of frames that
// allocate at all. SQ_BENCH_TRACE_ALLOCS=1 prints the stack of each one.
void BM_MapFrameAllocations(benchmark::State& state) {
    const fs::path data = ScratchDir("allocs");
    const bool window = state.range(0) >= 2, playing = state.range(0) % 2 == 1;
    if (!OpenMap(data, window)) {
        state.SkipWithError("no window could be opened (run under xvfb-run)");
        CloseMap(data);
        return;
    }
    auto autoplay = playing ? std::make_unique<sq::app::Autoplay>() : nullptr;
    for (int i = 0; i < 600; ++i)
        sq::Engine::Tick(kFrame);
    std::vector<double> perFrame;
    perFrame.reserve(size_t(state.max_iterations));
    const int64_t first = sq::bench::Allocations();
    {
        sq::bench::TraceAllocations trace;
        for (auto _ : state) {
            const int64_t before = sq::bench::Allocations();
            sq::Engine::Tick(kFrame);
            perFrame.push_back(double(sq::bench::Allocations() - before));
        }
    }
    const double n = double(state.iterations());
    state.counters["allocs_per_frame"] = double(sq::bench::Allocations() - first) / n;
    state.counters["allocs_median"] = Percentile(perFrame, 0.5);
    state.counters["frames_allocating_pct"] =
        100.0 * double(std::count_if(perFrame.begin(), perFrame.end(), [](double a) { return a > 0; })) / n;
    autoplay.reset();
    CloseMap(data);
}
BENCHMARK(BM_MapFrameAllocations)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// Process start to the end of the first gameplay frame through the loading scene (its 0.7 s
// wait, the consent step and map switching's fade run in headless game time): the binary
// with --headless --autoplay --gameplay-frames 1, from an empty data folder (range 0: the
// consent window is shown and confirmed) or with a save in it (range 1: consent stored).
void BM_StartupToFirstFrame(benchmark::State& state) {
    const fs::path binary =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "seaquarry";
    if (!fs::exists(binary)) {
        state.SkipWithError("build the seaquarry target in this build folder first");
        return;
    }
    const fs::path data = ScratchDir("start");
    const bool withSave = state.range(0) == 1;
    auto run = [&] {
        pid_t pid = fork();
        if (pid == 0) {
            FILE* null = std::fopen("/dev/null", "w");
            if (null) dup2(fileno(null), 1), dup2(fileno(null), 2);
            execl(binary.c_str(), "seaquarry", "--headless", "--autoplay", "--gameplay-frames", "1",
                  "--network", "off", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    fs::remove_all(data);
    if (withSave && !run()) state.SkipWithError("the first run failed");
    std::vector<double> ms;
    for (auto _ : state) {
        if (!withSave) fs::remove_all(data);
        const auto t0 = Clock::now();
        const bool ok = run();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1e3);
        if (!ok) {
            state.SkipWithError("seaquarry --headless --autoplay --gameplay-frames 1 failed");
            break;
        }
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    fs::remove_all(data);
}
BENCHMARK(BM_StartupToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace

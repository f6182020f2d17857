// The ceiling the game's frame rate is compared with: a window that only clears and swaps, at
// the game's window size, on the same display. Needs a display (run under Xvfb); skipped without.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/render/GlResources.h"
#include "engine/render/GlWindow.h"

namespace {

void BM_WindowClearAndSwap(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb (scripts/measure-fps.sh does)");
        return;
    }
    sq::WindowOptions o;
    o.width = int(state.range(0));
    o.height = int(state.range(1));
    auto window = sq::GlWindow::Open(o);
    if (!window) {
        state.SkipWithError("cannot open a GL 3.3 window");
        return;
    }
    for (auto _ : state) {
        glClearColor(0.1f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Swap();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowClearAndSwap)->Args({1280, 720})->UseRealTime()->MinTime(2.0);

}  // namespace

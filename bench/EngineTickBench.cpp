// Cost of one frame: per component for trivial Update work, and an idle frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"

namespace {

std::atomic<long> g_allocations{0};

class Counter : public sq::Component {
    SQ_COMPONENT(Counter, "Bench.Counter")
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_TickPerComponent(benchmark::State& state) {
    sq::Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        sq::GameObject::Create("c")->AddComponent<Counter>();
    sq::Engine::Tick(1.0f / 60.0f);  // Start runs here
    for (auto _ : state)
        sq::Engine::Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    sq::Engine::Reset();
}
BENCHMARK(BM_TickPerComponent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    sq::Engine::Reset();
    sq::GameObject::Create("idle");
    sq::Engine::Tick(1.0f / 60.0f);
    long before = g_allocations.load();
    for (auto _ : state)
        sq::Engine::Tick(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    sq::Engine::Reset();
}
BENCHMARK(BM_IdleFrame);

}  // namespace

// Counts heap allocations so the idle-frame figure can show zero.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

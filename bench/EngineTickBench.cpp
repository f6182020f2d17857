// Cost of one frame: per component for trivial Update work, an idle frame, component
// lookups, and destroying many objects in one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/core/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;

class Counter : public sq::Component {
    SQ_COMPONENT(Counter, "Bench.Counter")
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Seven distinct types for the lookup benchmark.
#define SQ_BENCH_PART(N)                       \
    class Part##N : public sq::Component {     \
        SQ_COMPONENT(Part##N, "Bench.Part" #N) \
    };
SQ_BENCH_PART(1)
SQ_BENCH_PART(2)
SQ_BENCH_PART(3)
SQ_BENCH_PART(4)
SQ_BENCH_PART(5)
SQ_BENCH_PART(6)
SQ_BENCH_PART(7)
#undef SQ_BENCH_PART

// ns per component per frame, in nanoseconds.
void BM_TickPerComponent(benchmark::State& state) {
    sq::Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        sq::GameObject::Create("c")->AddComponent<Counter>();
    sq::Engine::Tick(1.0f / 60.0f);  // Start runs here
    double ns = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sq::Engine::Tick(1.0f / 60.0f);
        ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] = ns / (static_cast<double>(state.iterations()) * n);
    sq::Engine::Reset();
}
BENCHMARK(BM_TickPerComponent)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    sq::Engine::Reset();
    sq::GameObject::Create("idle");
    sq::Engine::Tick(1.0f / 60.0f);
    const int64_t before = sq::bench::Allocations();
    for (auto _ : state)
        sq::Engine::Tick(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(sq::bench::Allocations() - before) / static_cast<double>(state.iterations());
    sq::Engine::Reset();
}
BENCHMARK(BM_IdleFrame);

// Out of line so that callgrind can count one lookup (calls and instructions of this symbol).
template <class T>
[[gnu::noinline]] T* LookUp(const sq::GameObject* go) {
    return go->GetComponent<T>();
}

// A hit on an object with eight components (the Transform and seven others): range 0 looks
// up the second component, range 1 the last one, range 2 a type the object does not have.
void BM_GetComponent(benchmark::State& state) {
    sq::Engine::Reset();
    sq::GameObject* go = sq::GameObject::Create("eight");
    go->AddComponent<Part1>();
    go->AddComponent<Part2>();
    go->AddComponent<Part3>();
    go->AddComponent<Part4>();
    go->AddComponent<Part5>();
    go->AddComponent<Part6>();
    go->AddComponent<Part7>();
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        void* hit = which == 0   ? static_cast<void*>(LookUp<Part1>(go))
                    : which == 1 ? static_cast<void*>(LookUp<Part7>(go))
                                 : static_cast<void*>(LookUp<Counter>(go));
        benchmark::DoNotOptimize(hit);
    }
    sq::Engine::Reset();
}
BENCHMARK(BM_GetComponent)->Arg(0)->Arg(1)->Arg(2);

// n objects (each with a child and an updating component) destroyed in one frame; the time
// is the frame that flushes them. Range 1: the objects are roots (0) or children of one
// parent (1), which stays, in creation order.
void BM_DestroyObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool siblings = state.range(1) == 1;
    std::vector<sq::GameObject*> objects;
    objects.reserve(size_t(n));
    for (auto _ : state) {
        state.PauseTiming();
        sq::Engine::Reset();
        objects.clear();
        sq::Transform* parent = siblings ? &sq::GameObject::Create("parent")->transform() : nullptr;
        for (int i = 0; i < n; ++i) {
            sq::GameObject* go = sq::GameObject::Create("doomed", parent);
            go->AddComponent<Counter>();
            sq::GameObject::Create("child", &go->transform());
            objects.push_back(go);
        }
        sq::GameObject::Create("survivor")->AddComponent<Counter>();
        sq::Engine::Tick(1.0f / 60.0f);
        for (sq::GameObject* go : objects)
            sq::Engine::Destroy(go);
        state.ResumeTiming();
        sq::Engine::Tick(1.0f / 60.0f);
    }
    state.counters["objects"] = n;
    sq::Engine::Reset();
}
BENCHMARK(BM_DestroyObjects)->ArgsProduct({{1000, 10000, 30000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

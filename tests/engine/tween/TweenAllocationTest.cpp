// Frames with running tweens, and idle frames, must not allocate: the counter below sees
// every operator new of this test program.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/tween/TweenTestSupport.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* CountedAlloc(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace

// The replacements pair malloc with free; GCC cannot see that and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace sq {
namespace {

long AllocationsDuring(int frames) {
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < frames; ++i)
        Engine::Tick(1 / 60.f);
    g_counting = false;
    return g_allocations;
}

TEST_F(TweenTest, RunningAndIdleFramesAllocateNothing) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float v = 0;
    Tween::MoveX(tr, 10, 100).SetEase(curve);
    Tween::Float(0, 1, 100, [&](float x) { v = x; }).SetLoops(-1, LoopType::Yoyo);
    Sequence s = Sequence::Create();
    s.Append(Tween::Scale(tr, 2.0f, 50)).AppendCallback([] {}).Append(Tween::Scale(tr, 1.0f, 50));
    Engine::Tick(1 / 60.f);  // start-up may allocate (a path's points, for one)
    EXPECT_EQ(AllocationsDuring(30), 0);
    EXPECT_GT(v, 0);

    Tweens::KillAll();
    Engine::Tick(1 / 60.f);
    EXPECT_EQ(AllocationsDuring(30), 0);
}

}  // namespace
}  // namespace sq

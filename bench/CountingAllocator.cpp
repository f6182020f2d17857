/*
 * Replaces the global operator new and delete of the whole program: new adds one to a shared
 * atomic counter before it calls malloc, and delete passes straight to free. While a
 * TraceAllocations scope has tracing on, new also writes its call stack to stderr. Callers read
 * the counter before and after some work and use the difference.
 */
#include "bench/CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};
// Set while this thread is inside Trace, so an operator new reached from there returns at once
// instead of recursing.
thread_local bool t_inTrace = false;

void Trace() {
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    static const char line[] = "---- allocation\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, n, 2);
    t_inTrace = false;
}
}  // namespace

namespace sq::bench {

int64_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

TraceAllocations::TraceAllocations() {
    if (std::getenv("SQ_BENCH_TRACE_ALLOCS")) g_tracing = true;
}
TraceAllocations::~TraceAllocations() {
    g_tracing = false;
}

}  // namespace sq::bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

/*
 * Replaces the global operator new and delete with malloc and free, adding to a running total
 * while a counter lives. Both variables are thread local, so allocations on other threads are not
 * seen.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long allocationCount = 0;
// A depth instead of a flag, so the end of an inner counter does not stop an outer one.
thread_local int counting = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocationCount;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding counts an array once, in the single-object form.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocationCount;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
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

namespace ZUV::test {

AllocationCounter::AllocationCounter() : start_(allocationCount) {
    ++counting;
}
AllocationCounter::~AllocationCounter() {
    --counting;
}
long AllocationCounter::allocations() const {
    // The total is never reset; the difference from the start value keeps nested counters
    // independent.
    return allocationCount - start_;
}

}  // namespace ZUV::test

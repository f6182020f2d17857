#pragma once
// Every operator new of the benchmark binary is counted, so a frame's allocations can be
// shown as a figure (zero for a steady frame). SQ_BENCH_TRACE_ALLOCS=1 prints the call stack
// of each allocation made while counting is traced, to find the one that crept in.
#include <cstdint>

namespace sq::bench {

int64_t Allocations();

// Allocations made while the scope lives are traced (when SQ_BENCH_TRACE_ALLOCS is set).
class TraceAllocations {
public:
    TraceAllocations();
    ~TraceAllocations();
    TraceAllocations(const TraceAllocations&) = delete;
    TraceAllocations& operator=(const TraceAllocations&) = delete;
};

}  // namespace sq::bench

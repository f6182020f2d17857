#pragma once
// Counts the global operator new calls of this thread while an instance lives (the test
// binary replaces operator new in AllocationCounter.cpp).
namespace ZUV::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    long allocations() const;

private:
    long start_;
};

}  // namespace ZUV::test

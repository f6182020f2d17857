/*
 * Reads the wall clock from an installed override, else from the system clock, with a mutex
 * guarding the override.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <mutex>

namespace sq {

namespace {
std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
std::function<int64_t()>& ClockOverride() {
    static std::function<int64_t()> f;
    return f;
}
}  // namespace

int64_t WallClock::NowMilliseconds() {
    {
        std::lock_guard lock(ClockMutex());
        // The override runs under the lock, so it must not call back into WallClock.
        if (ClockOverride()) return ClockOverride()();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetOverride(std::function<int64_t()> now) {
    std::lock_guard lock(ClockMutex());
    ClockOverride() = std::move(now);
}

}  // namespace sq

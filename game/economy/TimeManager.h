#pragma once
// Wall-clock time stamps for waits that go on while the application is closed (mining-object
// respawn). Reads sq::WallClock, so tests move time with WallClock::SetOverride.
#include <chrono>
#include <cstdint>

namespace Game {

class TimeManager {
public:
    // 1970-01-01 00:00:00 UTC.
    static constexpr std::chrono::system_clock::time_point EpochStart{};

    // Whole seconds from EpochStart to now, truncated toward zero.
    static int64_t Timestamp();
    // Whole seconds from EpochStart to `time`, truncated toward zero.
    static int64_t GetTimestamp(std::chrono::system_clock::time_point time);
};

}  // namespace Game

/*
 * Turns the wall clock's milliseconds into whole seconds since 1970 by way of a system_clock time
 * point, so 1999 ms gives 1.
 */
#include "game/economy/TimeManager.h"

#include "engine/core/Time.h"

namespace Game {

int64_t TimeManager::Timestamp() {
    return GetTimestamp(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(sq::WallClock::NowMilliseconds())));
}

int64_t TimeManager::GetTimestamp(std::chrono::system_clock::time_point time) {
    // duration_cast truncates toward zero, before 1970 too.
    return std::chrono::duration_cast<std::chrono::seconds>(time - EpochStart).count();
}

}  // namespace Game

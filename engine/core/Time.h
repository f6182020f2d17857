#pragma once
// Frame time, set by Engine::Tick, and the wall clock (injectable, for waits that go on
// while the application is closed).
#include <cstdint>
#include <functional>

namespace sq {

class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int frameCount() { return frameCount_; }

    // The scene manager marks a single-mode load.
    static void MarkLevelLoaded() { levelLoadTime_ = time_; }

private:
    friend class Engine;
    friend class SceneManager;
    static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0, levelLoadTime_ = 0;
    static inline int frameCount_ = 0;
};

class WallClock {
public:
    // Milliseconds since 1970-01-01 UTC.
    static int64_t NowMilliseconds();
    static double NowSeconds() { return static_cast<double>(NowMilliseconds()) / 1000.0; }
    // Replaces the system clock (tests, simulated restarts); pass nullptr to restore it.
    static void SetOverride(std::function<int64_t()> nowMilliseconds);
};

}  // namespace sq

#pragma once
// The game's pause: frozen game time (time scale 0, kept at 0 while paused) and paused sound.
// A manual pause (SetPause) locks out the application's own pause events until the game is
// resumed manually; application pauses during a full-screen ad change nothing.
//   PauseManager::TogglePause();
//   PauseManager::OnPause().Add(Delegate<void(bool)>(this, &Panel::OnPause));
#include "framework/core/SafeEvent.h"

namespace ZUV::Pause {

class PauseManager {
public:
    static Utility::SafeEvent<void(bool)>& OnPause();
    static void SetPause(bool pause);
    static void TogglePause() { SetPause(!pauseState_); }
    static bool IsPaused() { return pauseState_; }
    static bool allowAppPause() { return allowAppPause_; }
    static void ApplyPauseState(bool newState);
    static void OnApplicationPause(bool appPause);
    // Start-up hook after the first scene.
    static void StaticAwake();
    // Back to running, application pauses allowed (tests).
    static void Reset();

private:
    static inline bool pauseState_ = false;
    static inline bool allowAppPause_ = true;
};

}  // namespace ZUV::Pause

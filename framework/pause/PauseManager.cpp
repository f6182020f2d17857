/*
 * Keeps one global pause state and applies it to time, sound and listeners. Manual calls enter
 * through SetPause and system events through OnApplicationPause; both end in ApplyPauseState,
 * which acts only on a change.
 */
#include "framework/pause/PauseManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "framework/ads/AdsInterop.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/ZUVDebug.h"
#include "framework/pause/ApplicationEventAgent.h"

namespace ZUV::Pause {
namespace {

// Something may set the time scale back while paused (a tween, a script): hold it at 0.
sq::Coroutine KeepPaused() {
    while (PauseManager::IsPaused()) {
        sq::Time::SetTimeScale(0);
        co_await sq::NextFrame;
    }
}

}  // namespace

Utility::SafeEvent<void(bool)>& PauseManager::OnPause() {
    static Utility::SafeEvent<void(bool)> event;
    return event;
}

void PauseManager::StaticAwake() {
    AwakeStatic::Done<PauseManager>();
    ApplicationEventAgent::AddOnPause(Utility::Delegate<void(bool)>(&PauseManager::OnApplicationPause));
}

void PauseManager::OnApplicationPause(bool appPause) {
    // While a manual pause holds the lock, coming back to the application does not resume the
    // game.
    if (!allowAppPause_ || ADS::Core::AdsInterop::isFullscreenAdVisible()) return;
    ZUVDebugExtensions::Log(ZUVDebug::SceneLoader,
                            std::string("Application pause changed to ") + (appPause ? "true" : "false"));
    ApplyPauseState(appPause);
}

void PauseManager::SetPause(bool pause) {
    // Pausing with the lock open closes it, and resuming with it closed opens it. This happens
    // before the state check, so a manual pause during an application pause still takes the lock
    // although the state stays the same.
    if (pause == allowAppPause_) {
        allowAppPause_ = !pause;
        ZUVDebugExtensions::Log(ZUVDebug::SceneLoader,
                                std::string("App pause ") + (allowAppPause_ ? "unlocked" : "locked"));
    }
    ApplyPauseState(pause);
}

void PauseManager::ApplyPauseState(bool newState) {
    if (newState == pauseState_) return;
    // Set before the coroutine starts, because KeepPaused runs only while IsPaused is true and
    // ends by itself after a resume.
    pauseState_ = newState;
    sq::Time::SetTimeScale(newState ? 0.0f : 1.0f);
    sq::AudioListener::SetPause(newState);
    if (newState) Utility::CoroutineHandler::Start(Utility::RoutineFactory(&KeepPaused));
    OnPause().Invoke(newState);
}

// Restores the fields directly, so OnPause listeners are not told.
void PauseManager::Reset() {
    pauseState_ = false;
    allowAppPause_ = true;
    sq::Time::SetTimeScale(1);
    sq::AudioListener::SetPause(false);
}

}  // namespace ZUV::Pause

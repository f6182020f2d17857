#pragma once
// Saves the whole game state when a scene has loaded, when the application loses focus, when
// it is paused, when it quits and after progress, at most once per MinTimeBetweenSaves of
// frame time. GameStateManager creates it with the tree; it survives scene changes.
//
// Spacing: the first request of a run saves at once. Within the spacing:
// - a scene-load request is dropped unless the tree changed since the last save (a reload
//   after buying the next island carries it);
// - a progress request (a purchase, an exchange, a finished tutorial sequence) saves at the
//   next frame tick once the spacing has passed (at once outside it), so a crash loses at
//   most the spacing's worth; it never saves inside the step that made the progress;
// - a focus-loss or pause request saves only when something other than the play-time counter
//   changed since the last save (GameStateManager::ChangeCount), because a paused application
//   may be ended without another frame; a burst of such events writes once;
// - a quit always saves.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace SaveManagerPackage {

class AutoSaveController : public sq::Component {
    SQ_COMPONENT(AutoSaveController, "SaveManagerPackage.Scripts.AutoSaveController")
public:
    static constexpr float MinTimeBetweenSaves = 10.0f;

    // Raised when the controller is destroyed (at quit) with the whole seconds of game time it
    // counted, as decimal text: the played-time analytics event connects here.
    static sq::Event<const std::string&>& OnPlayedTimeReported();

    // Progress was made (a floor, a level, an upgrade or a building stage bought, an exchange,
    // a tutorial sequence completed): marks the tree changed and saves through the spacing.
    static void RequestProgressSave();

    // Frame time since the last save, shared by every instance.
    static float TimeSinceLastSave() { return _timeSinceLastSave; }
    static bool ProgressSavePending() { return _progressPending; }
    int PlayedSeconds() const { return _playedSeconds; }

    // Tests only: the next request saves at once again, with nothing pending.
    static void ResetSpacingForTests();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    enum class Request { SceneLoaded, Progress, ApplicationEvent, Quit };
    static void RequestSave(Request request);
    static void Save();
    sq::Coroutine CountPlayedSeconds();

    static inline float _timeSinceLastSave = MinTimeBetweenSaves;  // so the first request saves
    static inline bool _progressPending = false;
    static inline uint64_t _savedChangeCount = 0;
    sq::ScopedConnection _sceneLoaded, _exchange, _upgrades, _inventory;
    int _playedSeconds = 0;
};

}  // namespace SaveManagerPackage

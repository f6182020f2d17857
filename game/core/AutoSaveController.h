#pragma once
// Saves the whole game state when a scene has loaded, when the application loses focus, when
// it is paused and when it quits, at most once per MinTimeBetweenSaves of frame time.
// GameStateManager creates it with the tree; it survives scene changes.
//
// Spacing: the first request of a run saves at once. Within the spacing a scene-load request
// is dropped (the next scene load or application event saves). A focus-loss, pause or quit
// request is never dropped: within the spacing it still saves when the tree differs from the
// text in the store, because a paused application may be ended without another frame. When
// nothing differs, as in a burst (focus loss and pause in the same moment), it writes nothing.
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

    // Frame time since the last save, shared by every instance.
    static float TimeSinceLastSave() { return _timeSinceLastSave; }
    int PlayedSeconds() const { return _playedSeconds; }

    // Tests only: the next request saves at once again.
    static void ResetSpacingForTests() { _timeSinceLastSave = MinTimeBetweenSaves; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    enum class Request { SceneLoaded, ApplicationEvent };
    void RequestSave(Request request);
    static bool StoreHoldsTheTree();
    sq::Coroutine CountPlayedSeconds();

    static inline float _timeSinceLastSave = MinTimeBetweenSaves;  // so the first request saves
    sq::ScopedConnection _sceneLoaded;
    int _playedSeconds = 0;
};

}  // namespace SaveManagerPackage

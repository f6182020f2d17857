#include "game/core/AutoSaveController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameStateWriter.h"
#include "game/core/SaveManager.h"

namespace SaveManagerPackage {

sq::Event<const std::string&>& AutoSaveController::OnPlayedTimeReported() {
    static sq::Event<const std::string&> event;
    return event;
}

void AutoSaveController::Awake() {
    sq::Engine::DontDestroyOnLoad(&gameObject());
    _sceneLoaded = sq::SceneManager::sceneLoaded().Connect(
        [this](sq::Scene*, sq::LoadSceneMode) { RequestSave(Request::SceneLoaded); });
    sq::Routines::Start(this, CountPlayedSeconds());
}

void AutoSaveController::Update() {
    _timeSinceLastSave += sq::Time::deltaTime();
}

void AutoSaveController::OnDestroy() {
    OnPlayedTimeReported().Invoke(std::to_string(_playedSeconds));
    _sceneLoaded.Disconnect();
}

void AutoSaveController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) RequestSave(Request::ApplicationEvent);
}

void AutoSaveController::OnApplicationPause(bool paused) {
    if (paused) RequestSave(Request::ApplicationEvent);
}

void AutoSaveController::OnApplicationQuit() {
    RequestSave(Request::ApplicationEvent);
}

void AutoSaveController::RequestSave(Request request) {
    if (_timeSinceLastSave < MinTimeBetweenSaves) {
        if (request == Request::SceneLoaded || StoreHoldsTheTree()) return;
    }
    SaveManager::SaveGameState();
    _timeSinceLastSave = 0;
}

// True when the store already has this very tree on disk, so a save would write nothing new.
bool AutoSaveController::StoreHoldsTheTree() {
    using sq::PlayerPrefs;
    if (PlayerPrefs::IsDirty()) return false;  // an earlier write has not reached the disk
    return PlayerPrefs::GetString(SaveManager::GameStateSaveKey) ==
           GameStateWriter::Write(GameStateManager::GameState());
}

sq::Coroutine AutoSaveController::CountPlayedSeconds() {
    while (true) {
        co_await sq::WaitForSeconds{1.0f};
        ++_playedSeconds;
    }
}

}  // namespace SaveManagerPackage

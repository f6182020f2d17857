#include "game/core/AutoSaveController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameStateManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/InventoryManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace SaveManagerPackage {

sq::Event<const std::string&>& AutoSaveController::OnPlayedTimeReported() {
    static sq::Event<const std::string&> event;
    return event;
}

void AutoSaveController::Awake() {
    sq::Engine::DontDestroyOnLoad(&gameObject());
    _sceneLoaded = sq::SceneManager::sceneLoaded().Connect(
        [](sq::Scene*, sq::LoadSceneMode) { RequestSave(Request::SceneLoaded); });
    // Progress the game announces by events; other progress calls RequestProgressSave itself.
    _exchange = Game::ExchangerResources::OnExchange().Connect([] { RequestProgressSave(); });
    _upgrades = Game::UpgradeManager::OnUpgradesUpdated().Connect([] { RequestProgressSave(); });
    _inventory = Game::InventoryManager::OnInventoryChanged().Connect(
        [](const std::string&, double) { GameStateManager::MarkChanged(); });
    sq::Routines::Start(this, CountPlayedSeconds());
}

void AutoSaveController::Update() {
    _timeSinceLastSave += sq::Time::deltaTime();
    if (_progressPending && _timeSinceLastSave >= MinTimeBetweenSaves) Save();
}

void AutoSaveController::OnDestroy() {
    OnPlayedTimeReported().Invoke(std::to_string(_playedSeconds));
    _sceneLoaded.Disconnect();
    _exchange.Disconnect();
    _upgrades.Disconnect();
    _inventory.Disconnect();
}

void AutoSaveController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) RequestSave(Request::ApplicationEvent);
}

void AutoSaveController::OnApplicationPause(bool paused) {
    if (paused) RequestSave(Request::ApplicationEvent);
}

void AutoSaveController::OnApplicationQuit() {
    RequestSave(Request::Quit);
}

void AutoSaveController::RequestProgressSave() {
    GameStateManager::MarkChanged();
    RequestSave(Request::Progress);
}

void AutoSaveController::ResetSpacingForTests() {
    _timeSinceLastSave = MinTimeBetweenSaves;
    _progressPending = false;
    _savedChangeCount = 0;
}

void AutoSaveController::RequestSave(Request request) {
    // Progress saves from the frame tick, never inside the step that made it: a purchase or a
    // building finished while a scene is still being built would save a half-built tree and
    // use up the spacing the scene-load save needs.
    if (request == Request::Progress) {
        _progressPending = true;
        return;
    }
    // Inside the spacing a scene load, a focus loss or a pause writes only what changed since
    // the last save (a reload after a purchase carries the new level); a quit always writes.
    if (request != Request::Quit && _timeSinceLastSave < MinTimeBetweenSaves &&
        GameStateManager::ChangeCount() == _savedChangeCount)
        return;
    Save();
    // A paused or closing application may be ended without another frame: its save is on
    // disk before the event returns. Other saves commit behind the frame.
    if (request == Request::ApplicationEvent || request == Request::Quit) sq::PlayerPrefs::WaitForWrites();
}

void AutoSaveController::Save() {
    _savedChangeCount = GameStateManager::ChangeCount();
    _progressPending = false;
    SaveManager::SaveGameState();
    _timeSinceLastSave = 0;
}

sq::Coroutine AutoSaveController::CountPlayedSeconds() {
    while (true) {
        co_await sq::WaitForSeconds{1.0f};
        ++_playedSeconds;
    }
}

}  // namespace SaveManagerPackage

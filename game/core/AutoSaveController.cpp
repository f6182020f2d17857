#include "game/core/AutoSaveController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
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
    if (request != Request::Quit && _timeSinceLastSave < MinTimeBetweenSaves) {
        switch (request) {
            case Request::SceneLoaded:
                return;
            case Request::Progress:
                _progressPending = true;  // Update saves once the spacing has passed
                return;
            default:
                if (GameStateManager::ChangeCount() == _savedChangeCount) return;
        }
    }
    Save();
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

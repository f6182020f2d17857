/*
 * Ties the current level to the next one. Init looks up the next level and its saved record, then
 * connects the events that drive the rest: condition updates show or hide the object, and the zone
 * opens and closes the window. The window calls back into ShowMoveToNextLevel, which stores the
 * new level id and hands over to the show controller.
 */
#include "game/progression/BuyNextLevel.h"

#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/core/GameController.h"
#include "game/level/LevelDB.h"
#include "game/level/LoaderLevel.h"
#include "game/player/PlayerChecker.h"
#include "game/progression/BuyNextLevelWindow.h"
#include "game/progression/ConditionManager.h"
#include "game/progression/ShowMoveToNextLevelController.h"
#include "game/upgrades/GameFactoryUI.h"

namespace Game {

void BuyNextLevel::VisitFields(sq::FieldVisitor& v) {
    v("_dummyForPlayer", _dummyForPlayer);
    v("_playerChecker", _playerChecker);
    v("_nextLevelObject", _nextLevelObject);
}

void BuyNextLevel::Init(LoaderLevel* loaderLevel, ShowMoveToNextLevelController* showController) {
    _loaderLevel = loaderLevel;
    _showController = showController;
    LevelDB* db = loaderLevel ? loaderLevel->GetLevelDB() : nullptr;
    LevelData* next = nullptr;
    // When there is no loader, database or next level, both next-level fields stay null, which
    // keeps the object hidden and blocks the ride.
    if (db && db->TryGetNextLevelData(loaderLevel->CurrentLevelId(), next)) {
        bool isNew = false;
        _nextLevelData = next;
        _nextLevelState = &loaderLevel->GetLevelStates().GetLevelStateOrCreateNew(next->Id, isNew);
    }
    if (PlayerChecker* checker = _playerChecker.Get()) {
        _playerEnter = checker->OnPlayerEnter().Connect([this] { OnPlayerEnter(); });
        _playerExit = checker->OnPlayerExit().Connect([this] { CloseWindow(); });
    }
    _conditionUpdated =
        Conditions::ConditionManager::OnConditionUpdated().Connect([this] { UpdateVisibility(); });
    // Asked once now too: after a restart with the level already unlocked, the point would
    // otherwise stay hidden until something happened to change a condition.
    UpdateVisibility();
}

void BuyNextLevel::UpdateVisibility() {
    sq::GameObject* object = _nextLevelObject.Get();
    if (!object) return;
    // A next level with an empty condition slot counts as unlocked, but no next level at all means
    // hidden.
    bool visible =
        _nextLevelData && Conditions::ConditionExtensions::IsSafeReady(_nextLevelData->UnlockConditionData);
    if (object->activeSelf() != visible) object->SetActive(visible);
}

void BuyNextLevel::OnPlayerEnter() {
    // A window that is still open is not opened a second time, and none opens once the ride has
    // begun.
    if (_isMoving || _window) return;
    GameController* game = GameController::IsAwake() ? GameController::Instance() : nullptr;
    GameFactoryUI* factory = game ? game->GetGameFactoryUI() : nullptr;
    BuyNextLevelWindow* window = factory ? factory->CreateBuyNextLevelWindow() : nullptr;
    if (!window) return;
    _window = window;
    sq::Ref<BuyNextLevel> self(this);
    // The callback holds a Ref and checks it, so it does not depend on a bare pointer to the
    // point.
    _windowClosed = window->OnCloseButtonClick.Connect([self](PopupWindow*) {
        if (BuyNextLevel* point = self.Get()) point->_window.Reset();
    });
    window->SetContent(this);
}

void BuyNextLevel::CloseWindow() {
    BuyNextLevelWindow* window = _window.Get();
    // The reference and the connection are dropped before Close, so closing from here does not run
    // the close callback. A window already marked for destruction is left alone.
    _window.Reset();
    _windowClosed.Disconnect();
    if (window && !window->gameObject().markedForDestroy()) window->Close();
}

void BuyNextLevel::ShowMoveToNextLevel() {
    if (_isMoving || !_nextLevelData || !_loaderLevel) return;
    // Set before anything else and not cleared in this class, so a repeated call cannot start a
    // second ride.
    _isMoving = true;
    // Stored before Show, so the new id is in place by the time the scene reloads.
    _loaderLevel->GetLevelStates().CurrentLevelStateId = _nextLevelData->Id;
    ZUV::AnalyticsManager::Log("LogScreen", "message", "MoveToIsland;ToLevel:" + _nextLevelData->Id + ";");
    if (_showController)
        _showController->Show(this);
    else
        sq::Debug::LogError("BuyNextLevel: no ShowMoveToNextLevelController; was Init called?");
    CloseWindow();
}

// The events go first so that none can reopen the window, which is then closed because it shows
// this point's data.
void BuyNextLevel::OnDestroy() {
    _conditionUpdated.Disconnect();
    _playerEnter.Disconnect();
    _playerExit.Disconnect();
    CloseWindow();
}

}  // namespace Game

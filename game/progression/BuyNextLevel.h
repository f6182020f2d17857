#pragma once
// The purchase point of the next island on the current one. Its _nextLevelObject shows once the
// next level's unlock condition is ready; stepping into its zone opens the next-level window,
// which sells the level and, once it is bought, starts the ride. The purchase and the ride are
// separate: a bought level stays bought until the player chooses to move.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/GameState.h"

namespace Game {

class LoaderLevel;
class ShowMoveToNextLevelController;
class PlayerChecker;
class BuyNextLevelWindow;
class PopupWindow;
struct LevelData;

class BuyNextLevel : public sq::Component {
    SQ_COMPONENT(BuyNextLevel, "Game.Scripts.Progression.BuyNextLevel")
public:
    // Called once by the game controller; both outlive the point (the controller owns them).
    // Finds the next level and gets or creates its saved record (unbought when new).
    void Init(LoaderLevel* loaderLevel, ShowMoveToNextLevelController* showController);
    // The ride: the next level becomes current, the diver boards the boat and the scene reloads
    // after the show time. Called by the window once the level is bought.
    void ShowMoveToNextLevel();

    // Where the diver stands during the ride: _dummyForPlayer, else the point itself.
    sq::Transform* DummyForPlayer() { return _dummyForPlayer ? _dummyForPlayer.Get() : &transform(); }
    bool IsMoving() const { return _isMoving; }
    LoaderLevel* GetLoaderLevel() const { return _loaderLevel; }
    // The level after the current one and its saved record; none on the last level.
    LevelData* NextLevelData() const { return _nextLevelData; }
    SaveManagerPackage::LevelState* NextLevelState() const { return _nextLevelState; }
    BuyNextLevelWindow* GetWindow() const { return _window.Get(); }
    sq::GameObject* GetNextLevelObject() const { return _nextLevelObject.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void OnDestroy() override;

private:
    void UpdateVisibility();
    void OnPlayerEnter();
    void CloseWindow();

    sq::Ref<sq::Transform> _dummyForPlayer;
    sq::Ref<PlayerChecker> _playerChecker;
    sq::Ref<sq::GameObject> _nextLevelObject;

    LoaderLevel* _loaderLevel = nullptr;
    ShowMoveToNextLevelController* _showController = nullptr;
    LevelData* _nextLevelData = nullptr;
    SaveManagerPackage::LevelState* _nextLevelState = nullptr;
    bool _isMoving = false;
    sq::Ref<BuyNextLevelWindow> _window;
    sq::ScopedConnection _conditionUpdated, _playerEnter, _playerExit, _windowClosed;
};

}  // namespace Game

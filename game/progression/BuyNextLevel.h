#pragma once
// The purchase point of the next island on the current one.
//
// Stand-in: until the next-level purchase is integrated the point only keeps what Init hands
// it; it opens no window, and its _nextLevelObject keeps its authored state.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

class LoaderLevel;
class ShowMoveToNextLevelController;

class BuyNextLevel : public sq::Component {
    SQ_COMPONENT(BuyNextLevel, "Game.Scripts.Progression.BuyNextLevel")
public:
    // Called once by the game controller; both outlive the point (the controller owns them).
    void Init(LoaderLevel* loaderLevel, ShowMoveToNextLevelController* showController);
    // Starts the ride; called by the next-level window.
    void ShowMoveToNextLevel();

    // Where the diver stands during the ride: _dummyForPlayer, else the point itself.
    sq::Transform* DummyForPlayer() { return _dummyForPlayer ? _dummyForPlayer.Get() : &transform(); }
    bool IsMoving() const { return _isMoving; }
    LoaderLevel* GetLoaderLevel() const { return _loaderLevel; }

    void VisitFields(sq::FieldVisitor& v) override {
        v("_dummyForPlayer", _dummyForPlayer);
        v("_nextLevelObject", _nextLevelObject);
    }

private:
    sq::Ref<sq::Transform> _dummyForPlayer;
    sq::Ref<sq::GameObject> _nextLevelObject;
    LoaderLevel* _loaderLevel = nullptr;
    ShowMoveToNextLevelController* _showController = nullptr;
    bool _isMoving = false;
};

}  // namespace Game

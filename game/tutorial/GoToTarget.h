#pragma once
// A place in the level that go-to-target steps refer to by id: the zone that holds the diver,
// the point the arrow shows, and a way-point marker shown while a step guides there. It
// registers with the tutorial controller at creation, before the controller's own creation
// step runs (execution order -2).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {
class PlayerChecker;
}

namespace Tutorial {

class TutorialWaypointArrow;

class GoToTarget : public sq::Component {
    SQ_COMPONENT_ORDER(GoToTarget, "Game.Scripts.Tutorial.GoToTarget", -2)
public:
    const std::string& Id() const { return _id; }
    Game::PlayerChecker* PlayerChecker() const { return _playerChecker.Get(); }
    sq::Transform* TutorialArrowTarget() const { return _tutorialArrowTarget.Get(); }
    TutorialWaypointArrow* WaypointArrow() const { return _waypointArrow.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    std::string _id;
    sq::Ref<Game::PlayerChecker> _playerChecker;
    sq::Ref<sq::Transform> _tutorialArrowTarget;
    sq::Ref<TutorialWaypointArrow> _waypointArrow;
};

}  // namespace Tutorial

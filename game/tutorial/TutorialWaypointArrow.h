#pragma once
// A way-point marker standing over a place the tutorial sends the diver to; hidden until a
// step shows it (a GoToTarget place names its marker).
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tutorial {

class TutorialWaypointArrow : public sq::Component {
    SQ_COMPONENT(TutorialWaypointArrow, "Game.Scripts.Tutorial.TutorialWaypointArrow")
public:
    // The authored point, else this object.
    sq::Transform* Target() const { return _target ? _target.Get() : &transform(); }
    bool IsActiveTutorial() const { return _isActiveTutorial; }

    void Show();
    // The flag is kept for callers that name the controller; it changes nothing.
    void Hide(bool isRemoveFromController);

    void VisitFields(sq::FieldVisitor& v) override { v("_target", _target); }
    void Awake() override;

private:
    sq::Ref<sq::Transform> _target;
    bool _isActiveTutorial = false;
};

}  // namespace Tutorial

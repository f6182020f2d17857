#pragma once
// The 3D guide arrow: it hovers over the diver and turns toward the active step's target; once
// the diver is near the target (a distance per medium and range) it moves over the target,
// rolls level and turns like the target. Shown only while the step's arrow type suits the
// diver's medium and the diver is not sinking.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/tutorial/TutorialTypes.h"

namespace Game {
class Player;
}

namespace Tutorial {

// The arrow's values for one medium.
struct TutorialArrowData {
    float DefaultChangeOffsetDistance = 3;
    float LongChangeOffsetDistance = 8;
    float ZRotation = 0;  // the view's roll while far, degrees
    sq::Vector3 DefaultStartOffset;
    sq::Vector3 NearStartOffset;

    // Throws std::invalid_argument("range") outside the enumeration.
    float GetChangeOffsetDistance(TutorialArrowRange range) const;

    void Visit(sq::FieldVisitor& v) {
        v("DefaultChangeOffsetDistance", DefaultChangeOffsetDistance);
        v("LongChangeOffsetDistance", LongChangeOffsetDistance);
        v("ZRotation", ZRotation);
        v("DefaultStartOffset", DefaultStartOffset);
        v("NearStartOffset", NearStartOffset);
    }
};

class TutorialArrow : public sq::Component {
    SQ_COMPONENT(TutorialArrow, "Game.Scripts.Tutorial.TutorialArrow")
public:
    void Init(sq::Transform* playerTransform);
    // Shows the arrow for `target`: over the diver, turned toward the target at once.
    void SetContent(sq::Transform* target, TutorialArrowType type, TutorialArrowRange range);
    // Forgets the target and hides.
    void Clear();
    void UpdateVisibility(bool isActive);

    bool IsShowType() const;
    bool IsNearTarget() const;
    sq::Vector3 GetPlayerPosition() const;
    sq::Vector3 GetTargetPosition() const;
    float GetDistanceToTargetToChangeOffset() const;
    float GetZRotation() const { return Data().ZRotation; }
    sq::Vector3 GetDefaultStartOffset() const { return Data().DefaultStartOffset; }
    sq::Vector3 GetNearStartOffset() const { return Data().NearStartOffset; }

    bool IsInit() const { return _isInit; }
    sq::Transform* Target() const { return _target.Get(); }
    // The visible model is shown.
    bool IsViewVisible() const { return _view && _view->activeSelf(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void Update() override;

    sq::Ref<sq::GameObject> _view;
    float _moveSpeed = 8;
    float _rotationSpeed = 6;
    sq::Vector3 _offsetFromPlayer = sq::Vector3::up();
    sq::Vector3 _offsetFromTarget = sq::Vector3::up();
    TutorialArrowData _onGroundData;
    TutorialArrowData _inWaterData;

private:
    const TutorialArrowData& Data() const;
    void Move(float delta);
    void Turn(float delta, bool force);

    bool _isInit = false;
    sq::Ref<sq::Transform> _viewTransform;
    sq::Ref<sq::Transform> _playerTransform;
    sq::Ref<Game::Player> _player;
    sq::Ref<sq::Transform> _target;
    TutorialArrowType _type = TutorialArrowType::None;
    TutorialArrowRange _range = TutorialArrowRange::None;
};

}  // namespace Tutorial

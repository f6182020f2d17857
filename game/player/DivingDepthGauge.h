#pragma once
// Which floor of the level the diver is on, from the diver's height and the level's floor
// markers (authored from the surface downwards). Floor 0 is above the first marker; a diver
// exactly at a marker's height is already on the floor below it. Lives on the level's
// playing-area template; the gameplay controller calls Init once and DoUpdate every frame,
// before the air tank.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

class DivingDepthGauge : public sq::Component {
    SQ_COMPONENT(DivingDepthGauge, "Game.Scripts.Player.DivingDepthGauge")
public:
    // Raised after CurrentFloor changed.
    sq::Event<> OnCurrentFloorChanged;

    void Init(sq::Transform* diverTransform);
    // The floor check; nothing before Init.
    void DoUpdate(float delta);
    int CurrentFloor() const { return _currentFloor; }

    // The floor for a diver at height `y`: the number of leading markers not below it.
    int FloorAtHeight(float y) const;

    void VisitFields(sq::FieldVisitor& v) override { v("_floorDummy", _floorDummy); }

private:
    std::vector<sq::Ref<sq::Transform>> _floorDummy;
    sq::Ref<sq::Transform> _diverTransform;
    int _currentFloor = 0;
};

}  // namespace Game

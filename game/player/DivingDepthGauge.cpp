#include "game/player/DivingDepthGauge.h"

namespace Game {

void DivingDepthGauge::Init(sq::Transform* diverTransform) {
    _diverTransform = diverTransform;
}

int DivingDepthGauge::FloorAtHeight(float y) const {
    int floor = 0;
    for (const sq::Ref<sq::Transform>& marker : _floorDummy) {
        // A missing marker ends the count: the floors below it cannot be told apart.
        const sq::Transform* t = marker.Get();
        if (!t || t->position().y < y) break;
        ++floor;
    }
    return floor;
}

void DivingDepthGauge::DoUpdate(float /*delta*/) {
    const sq::Transform* diver = _diverTransform.Get();
    if (!diver) return;
    int floor = FloorAtHeight(diver->position().y);
    if (floor == _currentFloor) return;
    _currentFloor = floor;
    OnCurrentFloorChanged.Invoke();
}

}  // namespace Game

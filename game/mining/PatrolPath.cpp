/*
 * Walks a list of patrol points in a ring. The answered index is read first and the stored one
 * moves on before the point is checked, so a dead point costs one call and the next call tries its
 * neighbour.
 */
#include "game/mining/PatrolPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game {

sq::Vector3 PatrolPath::GetPositionAndUpdate() {
    int index = 0;
    return GetPositionAndUpdate(index);
}

sq::Vector3 PatrolPath::GetPositionAndUpdate(int& index) {
    index = _currentPointIndex;
    const auto& points = _data.PatrolPoints;
    sq::Transform* point =
        index < static_cast<int>(points.size()) ? points[static_cast<size_t>(index)].Get() : nullptr;
    UpdatePointIndex();
    if (point) return point->position();
    sq::Debug::LogError("PatrolPath: " + gameObject().name() + " has no patrol point " +
                        std::to_string(index) + "; give _data.PatrolPoints at least one live point");
    return transform().position();
}

void PatrolPath::UpdatePointIndex() {
    const int count = static_cast<int>(_data.PatrolPoints.size());
    // With 3 points the index runs 0, 1, 2, 0. The modulo also pulls it back after the list
    // shrank: 4 with 3 points left becomes 2.
    _currentPointIndex = count > 0 ? (_currentPointIndex + 1) % count : 0;
}

}  // namespace Game

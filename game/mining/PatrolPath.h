#pragma once
// The points a wandering object visits, in list order, cyclically.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

struct PatrolPathData {
    std::vector<sq::Ref<sq::Transform>> PatrolPoints;
    void Visit(sq::FieldVisitor& v) { v("PatrolPoints", PatrolPoints); }
};

class PatrolPath : public sq::Component {
    SQ_COMPONENT(PatrolPath, "Game.Scripts.Mining.PatrolPath")
public:
    // World position of the current point, then the index moves on (0 after the last).
    // A path without points (or a destroyed point) logs an error and answers the path's
    // own position.
    sq::Vector3 GetPositionAndUpdate();
    sq::Vector3 GetPositionAndUpdate(int& index);
    void UpdatePointIndex();
    void Clear() { _currentPointIndex = 0; }

    int CurrentPointIndex() const { return _currentPointIndex; }
    PatrolPathData& Data() { return _data; }

    void VisitFields(sq::FieldVisitor& v) override { v("_data", _data); }

private:
    PatrolPathData _data;
    int32_t _currentPointIndex = 0;
};

}  // namespace Game

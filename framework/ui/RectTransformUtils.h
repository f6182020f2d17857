#pragma once
// Small rectangle helpers of the service UI.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace ZUV::UI {

class RectTransformUtils {
public:
    // The component-wise product of the vectors, starting from (1, 1).
    static sq::Vector2 MultiplyV2(const std::vector<sq::Vector2>* items);
    static sq::Vector2 MultiplyV2(const std::vector<sq::Vector2>& items) { return MultiplyV2(&items); }
    // Moves the pivot to the centre without moving the element on screen. A zero-sized
    // element (a minimised window's canvas) keeps its place.
    static void CenterPivot(sq::RectTransform* rect);
};

}  // namespace ZUV::UI

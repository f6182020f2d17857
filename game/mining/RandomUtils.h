#pragma once
// The game's random draws, from one seedable generator so that tests can replay a run.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Game {

class RandomUtils {
public:
    // True with probability one half (a uniform draw from {0, 1} that came out 0).
    static bool GetRandomBool();
    // A uniformly drawn element; none for an empty list.
    static sq::Transform* GetRandomPoint(const std::vector<sq::Ref<sq::Transform>>& points);
    // A uniform point inside the unit disc.
    static sq::Vector2 InsideUnitCircle();
    // Uniform in [min, max).
    static int Range(int min, int max);

    // Tests: restarts the generator from `seed`.
    static void SetSeed(uint32_t seed);
};

}  // namespace Game

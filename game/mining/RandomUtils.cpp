/*
 * Every draw here takes its numbers from one shared generator, so the order of calls decides the
 * results: an extra draw shifts all later ones, and a replay needs the same seed and the same
 * calls.
 */
#include "game/mining/RandomUtils.h"

#include <cmath>
#include <random>

#include "framework/utils/RandomSeed.h"

namespace Game {

namespace {
ZUV::Utility::RandomStream<std::mt19937>& Stream() {
    // Built on first use, so there is no start-up order to respect.
    static ZUV::Utility::RandomStream<std::mt19937> stream("game");
    return stream;
}
std::mt19937& Generator() {
    return Stream().Get();
}
}  // namespace

bool RandomUtils::GetRandomBool() {
    return Range(0, 2) == 0;
}

sq::Transform* RandomUtils::GetRandomPoint(const std::vector<sq::Ref<sq::Transform>>& points) {
    if (points.empty()) return nullptr;
    return points[static_cast<size_t>(Range(0, static_cast<int>(points.size())))].Get();
}

sq::Vector2 RandomUtils::InsideUnitCircle() {
    // Uniform over the area: the radius grows with the square root.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A draw of 0.25 gives radius 0.5, and the half-radius disc holds just a quarter of the area.
    float radius = std::sqrt(unit(Generator()));
    float angle = unit(Generator()) * 6.28318530718f;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

int RandomUtils::Range(int min, int max) {
    if (max <= min) return min;
    // The library's upper bound is inclusive, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

void RandomUtils::SetSeed(uint32_t seed) {
    Stream().Seed(seed);
}

}  // namespace Game

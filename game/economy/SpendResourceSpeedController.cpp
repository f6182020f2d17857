/*
 * Supplies the size of the next payment and the pause before another, both taken from curves that
 * advance with time. Update moves the two clocks only while the ramp runs, and asking for either
 * value starts a stopped ramp, so callers need no separate start. EndChangeSpeed takes everything
 * back to the beginning.
 */
#include "game/economy/SpendResourceSpeedController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Game {

void SpendResourceSpeedController::Awake() {
    // Read once here, so a curve changed later is still paced by its earlier length.
    _resourceCountMaxTime = ResourceCountCurve.lastTime();
    _delaySpendResourcesMaxTime = DelaySpendResourcesCurve.lastTime();
    Clear();
}

void SpendResourceSpeedController::StartChangeSpeed() {
    Clear();
    // Has to follow Clear, which sets it to false.
    _isStart = true;
}

void SpendResourceSpeedController::EndChangeSpeed() {
    Clear();
}

void SpendResourceSpeedController::Clear() {
    _isStart = false;
    _currentResourceCountTime = 0.0f;
    _currentDelaySpendResourcesTime = 0.0f;
    // Gives valid values before the first Update after a start.
    _currentResourceCount = ResourceCountCurve.Evaluate(0.0f);
    _currentDelaySpendResources = DelaySpendResourcesCurve.Evaluate(0.0f);
}

void SpendResourceSpeedController::Update() {
    if (!_isStart) return;
    const float dt = sq::Time::deltaTime();
    _currentResourceCountTime += dt;
    _currentDelaySpendResourcesTime += dt;
    _currentResourceCount =
        ResourceCountCurve.Evaluate(Normalised(_currentResourceCountTime, _resourceCountMaxTime));
    _currentDelaySpendResources = DelaySpendResourcesCurve.Evaluate(
        Normalised(_currentDelaySpendResourcesTime, _delaySpendResourcesMaxTime));
}

float SpendResourceSpeedController::CurrentDelaySpendResources() {
    StartIfStopped();
    return _currentDelaySpendResources;
}

double SpendResourceSpeedController::GetCurrentResourceCountFromMaxValue(double maxValue) {
    StartIfStopped();
    // With factor 0.0015, maximum 10000, curve value 0.5 and multiplier 1, base is 15 and the
    // chunk is trunc(7.5) = 7. For a maximum of 100, base rises from 0.15 to 1, and the chunk from
    // 0 to 1.
    const double base = std::max(1.0, static_cast<double>(_resourceFactorFromMaxValue) * maxValue);
    const double chunk =
        std::trunc(base * (static_cast<double>(_currentResourceCount) * _resourceCountMultiplier));
    return std::max(1.0, chunk);
}

void SpendResourceSpeedController::StartIfStopped() {
    if (!_isStart) StartChangeSpeed();
}

float SpendResourceSpeedController::Normalised(float elapsed, float lastKeyTime) {
    // A curve whose keys all sit at 0 is read at its end at once.
    return lastKeyTime > 0.0f ? elapsed / lastKeyTime : 1.0f;
}

}  // namespace Game

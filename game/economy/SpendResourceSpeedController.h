#pragma once
// Paces payments into construction places: while the diver stands on a place, chunks grow and
// pauses shrink along two authored curves, so paying starts slowly and speeds up. Both curves
// are read at elapsed ÷ (time of their last key), which reaches 1 after that many seconds.
// One controller serves every place of the scene; the place the diver leaves resets it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/AnimationCurve.h"

namespace Game {

class SpendResourceSpeedController : public sq::Component {
    SQ_COMPONENT(SpendResourceSpeedController, "Game.Scripts.Economy.SpendResourceSpeedController")
public:
    // Reset, then run.
    void StartChangeSpeed();
    // Reset and stop.
    void EndChangeSpeed();
    void Clear();

    // Seconds between chunks now; starts the ramp when it is stopped.
    float CurrentDelaySpendResources();
    // The chunk now, never below 1: max(1, trunc(max(1, factor × maxValue) × curve × multiplier)).
    // Starts the ramp when it is stopped.
    double GetCurrentResourceCountFromMaxValue(double maxValue);
    void SetResourceCountMultiplier(int32_t multiplier) { _resourceCountMultiplier = multiplier; }
    bool IsStart() const { return _isStart; }

    float _resourceFactorFromMaxValue = 0.0015f;
    sq::AnimationCurve ResourceCountCurve;
    sq::AnimationCurve DelaySpendResourcesCurve;
    int32_t _resourceCountMultiplier = 1;

    void VisitFields(sq::FieldVisitor& v) override {
        v("_resourceFactorFromMaxValue", _resourceFactorFromMaxValue);
        v("ResourceCountCurve", ResourceCountCurve);
        v("DelaySpendResourcesCurve", DelaySpendResourcesCurve);
        v("_resourceCountMultiplier", _resourceCountMultiplier);
    }
    void Awake() override;
    void Update() override;

private:
    void StartIfStopped();
    static float Normalised(float elapsed, float lastKeyTime);

    float _currentResourceCount = 0.0f;
    float _currentDelaySpendResourcesTime = 0.0f;
    float _delaySpendResourcesMaxTime = 0.0f;
    float _currentResourceCountTime = 0.0f;
    float _currentDelaySpendResources = 0.0f;
    float _resourceCountMaxTime = 0.0f;
    bool _isStart = false;
};

}  // namespace Game

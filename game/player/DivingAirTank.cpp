/*
 * Turns the diver's floor into a change of air on each tick: floor 0 fills the tank, deeper floors
 * drain it in proportion to floor and level. The floor is read from the gauge, not worked out
 * here, so the gauge has to be updated earlier in the frame. Filling and draining keep the air
 * between 0 and the maximum, and the drain that reaches 0 raises one static event shared by all
 * tanks.
 */
#include "game/player/DivingAirTank.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/AssetsManager.h"
#include "game/core/GameController.h"
#include "game/core/GeneralSettings.h"
#include "game/level/LevelDB.h"
#include "game/level/Lift.h"
#include "game/level/LoaderLevel.h"
#include "game/player/DivingDepthGauge.h"

namespace Game {

namespace {

// The fallback is a function-local static, so the returned reference stays valid after the call.
const GeneralSettings& Settings() {
    static const GeneralSettings defaults;
    if (const GeneralSettings* s = AssetsManager::GeneralSettings()) return *s;
    sq::Debug::LogError("DivingAirTank: GeneralSettings is not loaded; the tank uses the code defaults");
    return defaults;
}

// The current level's position in the level database, plus 1; 1 without a level.
int CurrentLevelMultiplier() {
    if (!GameController::IsAwake()) return 1;
    LoaderLevel* loader = GameController::Instance()->GetLoaderLevel();
    LevelDB* db = loader ? loader->GetLevelDB() : nullptr;
    // Index 0 gives 1, so the first level drains at the plain rate and the second at twice that.
    return db ? db->GetCurrentLevelIndex(loader->CurrentLevelId()) + 1 : 1;
}

}  // namespace

// Static, so a listener can connect before a tank exists; the event is created on first use.
sq::Event<>& DivingAirTank::OnEndAir() {
    static sq::Event<> event;
    return event;
}

DivingAirTank::DivingAirTank(DivingDepthGauge* depthGauge, Lift* lift)
    : DivingAirTank(depthGauge, lift, Settings().DivingAirTankData, Settings().StartSlowAirConsumption,
                    Settings().SlowAirConsumptionMultiplier, CurrentLevelMultiplier()) {}

DivingAirTank::DivingAirTank(DivingDepthGauge* depthGauge, Lift* lift, const DivingAirTankData& data,
                             float startSlowAirConsumption, float slowAirConsumptionMultiplier,
                             int levelMultiplier)
    : _data(data),
      _startSlowAirConsumption(startSlowAirConsumption),
      _slowAirConsumptionMultiplier(slowAirConsumptionMultiplier),
      _depthGauge(depthGauge),
      _lift(lift),
      _levelMultiplier(levelMultiplier) {
    // A new tank starts full.
    SetMaxCapacity(_data.StartMaxCapacity);
}

void DivingAirTank::SetMaxCapacity(float capacity) {
    _maxCapacity = capacity;
    _currentCapacity = capacity;
}

void DivingAirTank::Refill() {
    _currentCapacity = _maxCapacity;
}

float DivingAirTank::GetProgress() const {
    return _maxCapacity > 0 ? _currentCapacity / _maxCapacity : 0.0f;
}

int DivingAirTank::GetCurrentFloor() const {
    const DivingDepthGauge* gauge = _depthGauge.Get();
    return gauge ? gauge->CurrentFloor() : 0;
}

void DivingAirTank::DoUpdate(float delta) {
    const DivingDepthGauge* gauge = _depthGauge.Get();
    const Lift* lift = _lift.Get();
    // During a ride air neither drains nor refills.
    if (!gauge || !lift || !lift->IsWaiting()) return;
    int floor = gauge->CurrentFloor();
    if (floor <= 0) {
        if (_currentCapacity < _maxCapacity) Fill(delta);
    } else if (_currentCapacity > 0) {
        // Entered only while air is left, which keeps the event in Consume from firing again on an
        // empty tank.
        Consume(floor, delta);
    }
}

void DivingAirTank::Fill(float delta) {
    // A zero fill time fills at once rather than dividing by zero.
    float step = _data.TimeFillingToMax > 0 ? _maxCapacity / _data.TimeFillingToMax * delta : _maxCapacity;
    // With a capacity of 10 and a fill time of 5, half a second adds 1; from 9.5 that would give
    // 10.5 and is cut to 10.
    _currentCapacity = std::min(_maxCapacity, _currentCapacity + step);
}

void DivingAirTank::Consume(int floor, float delta) {
    // With factor 1, floor 3, level multiplier 2 and a delta of 0.5 this is 3 units.
    float consumption = _data.FactorAirConsumptionFromFloor * static_cast<float>(floor) *
                        static_cast<float>(_levelMultiplier) * delta;
    // The fraction is taken before this drain, so the step that crosses the threshold still runs
    // at the full rate.
    if (GetProgress() <= _startSlowAirConsumption) consumption *= _slowAirConsumptionMultiplier;
    _currentCapacity = std::max(0.0f, _currentCapacity - consumption);
    // The clamp above yields exactly 0, so comparing for equality is reliable.
    if (_currentCapacity == 0.0f) OnEndAir().Invoke();
}

}  // namespace Game

#pragma once
// The diver's air. Refills at the surface, drains underwater by floor and level, slower when
// little is left, and announces the empty tank once (OnEndAir). Air changes only while the lift
// waits: during a ride it stays put. A plain object built and ticked by the gameplay
// controller, after the depth gauge.
//   DivingAirTank tank(gauge, lift);     // tuning from AssetsManager::GeneralSettings()
//   tank.DoUpdate(Time::deltaTime());    // every frame
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/DivingAirTankData.h"
#include "game/player/IGetProgress.h"

namespace Game {

class DivingDepthGauge;
class Lift;

class DivingAirTank : public IGetProgress {
public:
    // Raised in the frame that empties the tank; not again while it stays empty.
    static sq::Event<>& OnEndAir();

    // The level multiplier is the current level's position in the level database plus 1.
    DivingAirTank(DivingDepthGauge* depthGauge, Lift* lift);
    // Explicit tuning and level multiplier (tests, tools).
    DivingAirTank(DivingDepthGauge* depthGauge, Lift* lift, const DivingAirTankData& data,
                  float startSlowAirConsumption, float slowAirConsumptionMultiplier, int levelMultiplier);

    void DoUpdate(float delta);
    // Both the capacity and the current air become `capacity` (the air-capacity upgrade).
    void SetMaxCapacity(float capacity);
    void Refill();
    // CurrentCapacity / MaxCapacity.
    float GetProgress() const override;
    // The depth gauge's floor, 0 without a gauge.
    int GetCurrentFloor() const;

    float MaxCapacity() const { return _maxCapacity; }
    float CurrentCapacity() const { return _currentCapacity; }
    int LevelMultiplier() const { return _levelMultiplier; }
    const DivingAirTankData& Data() const { return _data; }

private:
    void Fill(float delta);
    void Consume(int floor, float delta);

    DivingAirTankData _data;
    float _startSlowAirConsumption = 0.3f;
    float _slowAirConsumptionMultiplier = 0.5f;
    sq::Ref<DivingDepthGauge> _depthGauge;
    sq::Ref<Lift> _lift;
    float _maxCapacity = 0;
    float _currentCapacity = 0;
    int _levelMultiplier = 1;
};

}  // namespace Game

#pragma once
// Game-wide tuning: the air tank, the purchase pulse and the slow-air threshold.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/resources/ScriptableObject.h"
#include "game/player/DivingAirTankData.h"

namespace Game {

class GeneralSettings : public sq::ScriptableObject {
    SQ_ASSET(GeneralSettings, "Game.Scripts.Settings.GeneralSettings")
public:
    ::Game::DivingAirTankData DivingAirTankData;
    // Size a bought item's view pulses to, the pulse's duration and easing.
    sq::Vector3 MaxBuyScale = sq::Vector3::one();
    float BuyScaleTime = 1.0f;
    // No keys until authored.
    sq::AnimationCurve BuyScaleCurve;
    // Air fraction at or below which consumption slows, and the factor it slows by.
    float StartSlowAirConsumption = 0.3f;
    float SlowAirConsumptionMultiplier = 0.5f;

    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace Game

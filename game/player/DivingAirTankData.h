#pragma once
// Tuning of the air tank, part of the general settings.
#include "engine/core/FieldVisitor.h"

namespace Game {

struct DivingAirTankData {
    // Capacity of a tank without upgrades.
    float StartMaxCapacity = 10;
    // Seconds an empty tank needs to fill at the surface.
    float TimeFillingToMax = 5;
    // Air used per second per floor of depth.
    float FactorAirConsumptionFromFloor = 1;

    void Visit(sq::FieldVisitor& v) {
        v("StartMaxCapacity", StartMaxCapacity);
        v("TimeFillingToMax", TimeFillingToMax);
        v("FactorAirConsumptionFromFloor", FactorAirConsumptionFromFloor);
    }
};

}  // namespace Game

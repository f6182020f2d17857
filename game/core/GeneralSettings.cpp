/*
 * Lists the tuning fields for the engine's visitor, each keyed by its member name, so a renamed
 * key loses its authored value.
 */
#include "game/core/GeneralSettings.h"

namespace Game {

void GeneralSettings::VisitFields(sq::FieldVisitor& v) {
    v("DivingAirTankData", DivingAirTankData);
    v("MaxBuyScale", MaxBuyScale);
    v("BuyScaleTime", BuyScaleTime);
    v("BuyScaleCurve", BuyScaleCurve);
    v("StartSlowAirConsumption", StartSlowAirConsumption);
    v("SlowAirConsumptionMultiplier", SlowAirConsumptionMultiplier);
}

}  // namespace Game

/*
 * Writes the floor label once at start and again on each change the gauge reports, so no per-frame
 * work is needed.
 */
#include "game/player/DivingDepthGaugeUI.h"

#include "framework/localization/LocalizationManager.h"

#include <string>

#include "game/player/DiveLookup.h"
#include "game/player/DivingDepthGauge.h"

namespace Game {

void DivingDepthGaugeUI::VisitFields(sq::FieldVisitor& v) {
    v("_prefix", _prefix);
    v("_text", _text);
}

void DivingDepthGaugeUI::Init(DivingDepthGauge* depthGauge) {
    _depthGauge = depthGauge;
    _initialized = true;
}

void DivingDepthGaugeUI::Start() {
    // Without a gauge after this lookup, Start ends and the label keeps its authored text.
    if (!_initialized) Init(DiveLookup::DepthGauge());
    DivingDepthGauge* gauge = _depthGauge.Get();
    if (!gauge) return;
    _floorChanged = gauge->OnCurrentFloorChanged.Connect([this] { UpdateText(); });
    // The event reports changes only, so the starting floor has to be written here.
    UpdateText();
}

void DivingDepthGaugeUI::UpdateText() {
    sq::Text* text = _text.Get();
    DivingDepthGauge* gauge = _depthGauge.Get();
    if (text && gauge)
        text->SetText(ZUV::LocalizationManager::GetStringOrDefault("hud_floor_prefix", _prefix) +
                      std::to_string(gauge->CurrentFloor()));
}

}  // namespace Game

/*
 * Connects the authored button to Complete when the panel wakes.
 */
#include "game/level/WellDonePanel.h"

#include "engine/core/FieldVisitor.h"
#include "framework/ads/AdsManager.h"

namespace Game {

void WellDonePanel::VisitFields(sq::FieldVisitor& v) {
    DivingPanel::VisitFields(v);
    v("_button", _button);
}

void WellDonePanel::Awake() {
    // The scoped connection is a member, so the captured this is not called after the panel is
    // gone.
    if (sq::Button* b = _button.Get()) _click = b->onClick.Connect([this] { Complete(); });
}

void WellDonePanel::Complete() {
    ZUV::ADS::AdsManager::ShowInterstitial();
    Hide();
}

}  // namespace Game

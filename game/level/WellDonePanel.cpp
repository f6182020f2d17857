#include "game/level/WellDonePanel.h"

#include "engine/core/GameObject.h"
#include "framework/ads/AdsManager.h"

namespace Game {

void WellDonePanel::Show() { gameObject().SetActive(true); }

void WellDonePanel::Hide() { gameObject().SetActive(false); }

void WellDonePanel::Complete() {
    ZUV::ADS::AdsManager::ShowInterstitial();
    Hide();
}

}  // namespace Game

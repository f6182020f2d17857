#include "game/level/WellDonePanel.h"

#include "framework/ads/AdsManager.h"

namespace Game {

void WellDonePanel::Complete() {
    ZUV::ADS::AdsManager::ShowInterstitial();
    Hide();
}

}  // namespace Game

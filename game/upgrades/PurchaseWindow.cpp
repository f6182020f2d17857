/*
 * Sets up a selling window in one call.
 */
#include "game/upgrades/PurchaseWindow.h"

#include "framework/ads/AdsManager.h"

namespace Game {

void PurchaseWindow::InitPurchase(std::initializer_list<ButtonAction> buttons) {
    PopupWindow::Init();
    ZUV::ADS::AdsManager::HideSmallBanner();
    // Dropping the old connections first keeps a repeated call from running an action twice per
    // click.
    _clicks.clear();
    for (const ButtonAction& b : buttons)
        if (sq::Button* button = b.button.Get()) _clicks.push_back(button->onClick.Connect(b.action));
}

}  // namespace Game

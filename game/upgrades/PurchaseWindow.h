#pragma once
// A popup window that sells something: while it is open the small banner stays hidden, and
// its buttons are bound to their actions once, at Init.
//   void Init() override { InitPurchase({{_buyButton, [this] { BuyClick(); }}}); }
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/upgrades/PopupWindow.h"

namespace Game {

class PurchaseWindow : public PopupWindow {
protected:
    struct ButtonAction {
        const sq::Ref<sq::Button>& button;  // an unset button is skipped
        std::function<void()> action;
    };
    // PopupWindow::Init, hides the small banner, binds each set button to its action.
    void InitPurchase(std::initializer_list<ButtonAction> buttons);

private:
    std::vector<sq::ScopedConnection> _clicks;
};

}  // namespace Game

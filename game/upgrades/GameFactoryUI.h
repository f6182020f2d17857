#pragma once
// Creates the game's popup windows from their templates under the holder, initialises them
// and hands them to the popup windows controller, which shows or hides them by priority.
// Each operation logs the cause and answers none when the window cannot be made.
//   if (LiftWindow* w = GameController::Instance()->GetGameFactoryUI()->CreateLiftWindow()) ...
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/resources/Template.h"

namespace Game {

class GameFactoryUIData;
class PopupWindowsController;
class PopupWindow;
class UpgradesWindow;
class LiftWindow;
class BuyLiftFloorWindow;
class BuyNextLevelWindow;

class GameFactoryUI {
public:
    // `data` may be none: every creation then logs the missing holder.
    GameFactoryUI(sq::Ref<GameFactoryUIData> data, PopupWindowsController* popupWindowsController);

    UpgradesWindow* CreateUpgradesWindow();
    LiftWindow* CreateLiftWindow();
    BuyLiftFloorWindow* CreateBuyLiftFloorWindow();
    BuyNextLevelWindow* CreateBuyNextLevelWindow();

private:
    template <class W>
    W* Create(sq::Ref<sq::Template> GameFactoryUIData::*prefab, std::string_view prefabField,
              std::string_view windowClass);

    sq::Ref<GameFactoryUIData> _data;
    PopupWindowsController* _popupWindowsController;
};

}  // namespace Game

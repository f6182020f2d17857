#include "game/upgrades/RegisterUpgradesTypes.h"

#include "game/upgrades/GameFactoryUIData.h"
#include "game/upgrades/PopupWindow.h"

namespace Game {

void RegisterUpgradesTypes() {
    PopupWindow::StaticType();
    GameFactoryUIData::StaticType();
}

}  // namespace Game

#include "game/upgrades/RegisterUpgradesTypes.h"

#include "game/upgrades/Billboard.h"
#include "game/upgrades/GameFactoryUIData.h"
#include "game/upgrades/PopupWindow.h"
#include "game/upgrades/ProgressBar.h"
#include "game/upgrades/ScaleAndColorComponent.h"
#include "game/upgrades/ToolTip.h"
#include "game/upgrades/UpgradesWindow.h"

namespace Game {

void RegisterUpgradesTypes() {
    PopupWindow::StaticType();
    UpgradesWindow::StaticType();
    GameFactoryUIData::StaticType();
    ProgressBar::StaticType();
    ScaleAndColorComponent::StaticType();
    ToolTip::StaticType();
    Billboard::StaticType();
}

}  // namespace Game

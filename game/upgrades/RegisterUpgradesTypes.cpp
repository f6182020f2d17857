/*
 * Touches the component types of the upgrade windows and widgets one by one. Each StaticType()
 * call is made for its side effect alone, and the result is dropped. A new component that content
 * refers to by its registered name needs its own line here.
 */
#include "game/upgrades/RegisterUpgradesTypes.h"

#include "framework/localization/LanguageTextKey.h"

#include "game/upgrades/Billboard.h"
#include "game/upgrades/BuyUpgradePlace.h"
#include "game/upgrades/BuyUpgradesBuilding.h"
#include "game/upgrades/GameFactoryUIData.h"
#include "game/upgrades/PopupWindow.h"
#include "game/upgrades/ProgressBar.h"
#include "game/upgrades/ScaleAndColorComponent.h"
#include "game/upgrades/ScaleUpObjectWithCurve.h"
#include "game/upgrades/Seller.h"
#include "game/upgrades/ToolTip.h"
#include "game/upgrades/UpgradeAsset.h"
#include "game/upgrades/UpgradeCell.h"
#include "game/upgrades/UpgradePlaceWindow.h"
#include "game/upgrades/UpgradePlaceWindowsHolder.h"
#include "game/upgrades/UpgradesWindow.h"

namespace Game {

void RegisterUpgradesTypes() {
    // The windows' labels are localized texts.
    ZUV::Localization::LanguageTextKey::StaticType();
    // PurchaseWindow has no line because it declares no SQ_COMPONENT of its own; the windows
    // derived from it register their own types.
    PopupWindow::StaticType();
    UpgradesWindow::StaticType();
    GameFactoryUIData::StaticType();
    ProgressBar::StaticType();
    ScaleAndColorComponent::StaticType();
    ToolTip::StaticType();
    Billboard::StaticType();
    UpgradeCell::StaticType();
    UpgradePlaceWindow::StaticType();
    UpgradePlaceWindowsHolder::StaticType();
    BuyUpgradePlace::StaticType();
    BuyUpgradesBuilding::StaticType();
    Seller::StaticType();
    ScaleUpObjectWithCurve::StaticType();
}

}  // namespace Game

/*
 * Calls StaticType() on the progression components, map assets and condition kinds and discards
 * the results, so the calls matter only for their side effect. It has to run before content naming
 * these types is loaded, and a new type needs its own line here to be covered in the same way.
 */
#include "game/progression/RegisterProgressionTypes.h"

#include "game/progression/BuyNextLevel.h"
#include "game/progression/BuyNextLevelWindow.h"
#include "game/progression/ConditionData.h"
#include "game/progression/ConditionKinds.h"
#include "game/progression/MapAssetDB.h"
#include "game/progression/MapProgressUI.h"
#include "game/progression/ObjectMovement.h"
#include "game/progression/RewardItemCell.h"
#include "game/progression/UIFade.h"

namespace Game {

void RegisterProgressionTypes() {
    BuyNextLevel::StaticType();
    BuyNextLevelWindow::StaticType();
    ObjectMovement::StaticType();
    RewardItemCell::StaticType();
    MapManagerPackage::UIFade::StaticType();
    MapManagerPackage::MapAsset::StaticType();
    MapManagerPackage::MapAssetDB::StaticType();
    MapManagerPackage::ReloadMapButtonUI::StaticType();
    MapManagerPackage::ReloadAreSureWindowUI::StaticType();
    MapManagerPackage::LoseMapUI::StaticType();
    MapManagerPackage::WinMapUI::StaticType();
    MapManagerPackage::TestTryFinishMapButton::StaticType();
    // A MapAsset holds its win and lose conditions through ConditionData pointers, so the concrete
    // kind comes from the content and not from the field's type.
    Conditions::ConditionData::StaticType();
    Conditions::DummyConditionData::StaticType();
    Conditions::ChangeFloorConditionData::StaticType();
    Conditions::ChangeLevelConditionData::StaticType();
    Conditions::BuildBuildingConditionData::StaticType();
    Conditions::HasUpgradeConditionData::StaticType();
    Conditions::BuyFloorConditionData::StaticType();
    Conditions::HasResourcesConditionData::StaticType();
    Conditions::AllFloorBoughtConditionData::StaticType();
}

}  // namespace Game

#include "game/progression/RegisterProgressionTypes.h"

#include "game/progression/BuyNextLevel.h"
#include "game/progression/BuyNextLevelWindow.h"
#include "game/progression/ConditionData.h"
#include "game/progression/ObjectMovement.h"
#include "game/progression/RewardItemCell.h"

namespace Game {

void RegisterProgressionTypes() {
    BuyNextLevel::StaticType();
    BuyNextLevelWindow::StaticType();
    ObjectMovement::StaticType();
    RewardItemCell::StaticType();
    Conditions::ConditionData::StaticType();
    Conditions::DummyConditionData::StaticType();
}

}  // namespace Game

#include "game/progression/RegisterProgressionTypes.h"

#include "game/progression/BuyNextLevel.h"
#include "game/progression/BuyNextLevelWindow.h"
#include "game/progression/ConditionData.h"
#include "game/progression/ObjectMovement.h"

namespace Game {

void RegisterProgressionTypes() {
    BuyNextLevel::StaticType();
    BuyNextLevelWindow::StaticType();
    ObjectMovement::StaticType();
    Conditions::ConditionData::StaticType();
    Conditions::DummyConditionData::StaticType();
}

}  // namespace Game

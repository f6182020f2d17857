#include "game/economy/InventoryConditionSeam.h"

namespace Game {

// Not wired yet: the condition manager is still being written. Calls
// ConditionManager::UpdateCondition() once it exists.
void InventoryConditionSeam::UpdateConditions() {}

}  // namespace Game

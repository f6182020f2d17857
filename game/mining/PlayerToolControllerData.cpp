/*
 * Lists the tool settings for a field visitor, each under its member's name; the checker include
 * completes a type the header only declares.
 */
#include "game/mining/PlayerToolControllerData.h"

#include "game/mining/MiningObjectChecker.h"

namespace Game {

void PlayerToolControllerData::Visit(sq::FieldVisitor& v) {
    v("DelayAfterAttack", DelayAfterAttack);
    v("DefaultToolHandler", DefaultToolHandler);
    v("PickaxeMiningToolHandler", PickaxeMiningToolHandler);
    v("DrillMiningToolHandler", DrillMiningToolHandler);
    v("CheckerMiningObject", CheckerMiningObject);
}

}  // namespace Game

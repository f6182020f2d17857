#pragma once
// The diver's tools as set on it in the editor ("_playerToolControllerData").
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/mining/ToolHandler.h"

namespace Game {

class MiningObjectChecker;

struct PlayerToolControllerData {
    float DelayAfterAttack = 0.5f;  // seconds after a swing before the next may start
    ToolHandler DefaultToolHandler;
    ToolHandler PickaxeMiningToolHandler;
    ToolHandler DrillMiningToolHandler;
    sq::Ref<MiningObjectChecker> CheckerMiningObject;

    void Visit(sq::FieldVisitor& v);
};

}  // namespace Game

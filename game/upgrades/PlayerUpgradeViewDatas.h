#pragma once
// The equipment looks the diver wears per upgrade level (flippers, tank model, instrument),
// set on the diver in the editor as "_upgradeViewDatas".
//
// Until the upgrade levels are integrated only the default instrument is read: the diver
// mines with it from the start. The other looks are ignored.
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/mining/ToolHandler.h"

namespace Game {

struct PlayerMiningDamageUpgradeLevelViewData {
    sq::Ref<sq::GameObject> View;
    ToolHandler InstrumentToolHandler;
    void Visit(sq::FieldVisitor& v) {
        v("View", View);
        v("InstrumentToolHandler", InstrumentToolHandler);
    }
};

struct PlayerMiningDamageUpgradeViewData {
    PlayerMiningDamageUpgradeLevelViewData DefaultData;
    void Visit(sq::FieldVisitor& v) { v("DefaultData", DefaultData); }
};

struct PlayerUpgradeViewDatas {
    PlayerMiningDamageUpgradeViewData MiningDamageUpgradeViewData;
    void Visit(sq::FieldVisitor& v) { v("MiningDamageUpgradeViewData", MiningDamageUpgradeViewData); }
};

}  // namespace Game

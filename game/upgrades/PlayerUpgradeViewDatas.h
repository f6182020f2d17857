#pragma once
// The equipment looks the diver wears per upgrade level (flippers, tank model, instrument),
// set on the diver in the editor as "_upgradeViewDatas".
//
// Stand-in: until the equipment views are integrated the record holds no looks; authored
// members are ignored.
#include "engine/core/FieldVisitor.h"

namespace Game {

struct PlayerUpgradeViewDatas {
    void Visit(sq::FieldVisitor&) {}
};

}  // namespace Game

/*
 * Plain data that pairs each upgrade kind with the scene objects to switch on, nested as kind,
 * then list of levels, then look. Each kind also has a default look for when no level entry
 * applies. The Visit methods name the fields for the engine's field visitor, while the captured
 * scales stay out of it because they are filled at run time. The last struct joins the looks with
 * the upgrade infos and is what the view handler works on.
 */
#pragma once
// The equipment looks the diver wears per upgrade level (flippers, tank model, instrument),
// set on the diver in the editor as "_upgradeViewDatas". A look applies from its
// RequiredLevel on; the lists are expected in rising RequiredLevel.
#include <optional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/mining/ToolHandler.h"
#include "game/player/Aqualung.h"

namespace Game {

class UpgradeInfo;

struct UpgradeLevelViewData {
    int32_t RequiredLevel = 1;
    void Visit(sq::FieldVisitor& v) { v("RequiredLevel", RequiredLevel); }
};

struct PlayerSwimSpeedUpgradeLevelViewData : UpgradeLevelViewData {
    sq::Ref<sq::GameObject> LeftFlipperView;
    sq::Ref<sq::GameObject> RightFlipperView;
    // Captured on first use, before any bought animation scales them.
    std::optional<sq::Vector3> LeftDefaultScale, RightDefaultScale;
    void Visit(sq::FieldVisitor& v) {
        // Visit is not virtual and hides the base one, so RequiredLevel is visited only through
        // this explicit call.
        UpgradeLevelViewData::Visit(v);
        v("LeftFlipperView", LeftFlipperView);
        v("RightFlipperView", RightFlipperView);
    }
};

struct PlayerSwimSpeedUpgradeViewData {
    sq::Ref<sq::GameObject> LeftFlipperView;
    sq::Ref<sq::GameObject> RightFlipperView;
    std::vector<PlayerSwimSpeedUpgradeLevelViewData> LevelDatas;
    void Visit(sq::FieldVisitor& v) {
        v("LeftFlipperView", LeftFlipperView);
        v("RightFlipperView", RightFlipperView);
        v("LevelDatas", LevelDatas);
    }
};

struct PlayerAirCapacityUpgradeLevelViewData : UpgradeLevelViewData {
    sq::Ref<Aqualung> View;
    // Not visited: it stays empty until the view handler first reads the scale of View's object,
    // or stores (1, 1, 1) if View is none.
    std::optional<sq::Vector3> DefaultScale;
    void Visit(sq::FieldVisitor& v) {
        UpgradeLevelViewData::Visit(v);
        v("View", View);
    }
};

struct PlayerAirCapacityUpgradeViewData {
    sq::Ref<sq::GameObject> DefaultView;
    std::vector<PlayerAirCapacityUpgradeLevelViewData> LevelDatas;
    void Visit(sq::FieldVisitor& v) {
        v("DefaultView", DefaultView);
        v("LevelDatas", LevelDatas);
    }
};

// Has no stored scale, unlike the other two level looks: the view handler asks
// InstrumentToolHandler for its default scale.
struct PlayerMiningDamageUpgradeLevelViewData : UpgradeLevelViewData {
    sq::Ref<sq::GameObject> View;
    ToolHandler InstrumentToolHandler;
    void Visit(sq::FieldVisitor& v) {
        UpgradeLevelViewData::Visit(v);
        v("View", View);
        v("InstrumentToolHandler", InstrumentToolHandler);
    }
};

struct PlayerMiningDamageUpgradeViewData {
    // A full level entry, so the same code can use it as a look; its RequiredLevel plays no part
    // in choosing it as the default.
    PlayerMiningDamageUpgradeLevelViewData DefaultData;
    std::vector<PlayerMiningDamageUpgradeLevelViewData> LevelDatas;
    void Visit(sq::FieldVisitor& v) {
        v("DefaultData", DefaultData);
        v("LevelDatas", LevelDatas);
    }
};

struct PlayerUpgradeViewDatas {
    PlayerSwimSpeedUpgradeViewData SwimSpeedUpgradeViewData;
    PlayerAirCapacityUpgradeViewData AirCapacityUpgradeViewData;
    PlayerMiningDamageUpgradeViewData MiningDamageUpgradeViewData;
    void Visit(sq::FieldVisitor& v) {
        v("SwimSpeedUpgradeViewData", SwimSpeedUpgradeViewData);
        v("AirCapacityUpgradeViewData", AirCapacityUpgradeViewData);
        v("MiningDamageUpgradeViewData", MiningDamageUpgradeViewData);
    }
};

// The diver's upgrades; each may be none (no such asset).
struct PlayerUpgradeInfos {
    UpgradeInfo* SwimSpeed = nullptr;
    UpgradeInfo* AirCapacity = nullptr;
    UpgradeInfo* MiningDamage = nullptr;
};

// Holds the looks by value, so scales captured through it do not reach the data it was copied
// from.
struct PlayerUpgradesViewHandlerData {
    PlayerUpgradeInfos Infos;
    PlayerUpgradeViewDatas ViewDatas;
};

}  // namespace Game

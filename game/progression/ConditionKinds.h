#pragma once
// The authored condition kinds. Each reads live game state when asked (IsReady), so a slot can
// be queried at any time; the kinds that read the gameplay objects (floor, level, lift
// purchases) are not ready while no gameplay controller is up, for example in the loading
// scene. Buildings and upgrades are read from the saved state, which always exists.
//   {"$type": "Game.Scripts.Conditions.BuyFloorConditionData", "_floor": 2}
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/economy/ItemInstance.h"
#include "game/progression/ConditionData.h"

namespace Game {
class UpgradeAsset;
}

namespace Conditions {

// Texts shared by several kinds; no screen shows them.
inline constexpr const char* kChangeFloorText = "change floor condition";
inline constexpr const char* kChangeLevelText = "change level condition";

// The lift stands at _floor.
class ChangeFloorConditionData : public ConditionData {
    SQ_ASSET(ChangeFloorConditionData, "Game.Scripts.Conditions.ChangeFloorConditionData")
public:
    int32_t _floor = 0;

    TypeCondition GetTypeCondition() const override { return TypeCondition::ChangeFloor; }
    bool IsReady() override;
    std::string GetTextCondition() override { return kChangeFloorText; }
    std::string GetExtendedTextCondition() override { return kChangeFloorText; }
    void VisitFields(sq::FieldVisitor& v) override { v("_floor", _floor); }
};

// The current level sits at position _level of the level database (an unknown id counts as 0).
class ChangeLevelConditionData : public ConditionData {
    SQ_ASSET(ChangeLevelConditionData, "Game.Scripts.Conditions.ChangeLevelConditionData")
public:
    int32_t _level = 0;

    TypeCondition GetTypeCondition() const override { return TypeCondition::ChangeLevel; }
    bool IsReady() override;
    std::string GetTextCondition() override { return kChangeLevelText; }
    std::string GetExtendedTextCondition() override { return kChangeLevelText; }
    void VisitFields(sq::FieldVisitor& v) override { v("_level", _level); }
};

// The building _id is built. Asking creates its saved record when there is none.
class BuildBuildingConditionData : public ConditionData {
    SQ_ASSET(BuildBuildingConditionData, "Game.Scripts.Conditions.BuildBuildingConditionData")
public:
    std::string _id;

    TypeCondition GetTypeCondition() const override { return TypeCondition::BuildBuilding; }
    bool IsReady() override;
    std::string GetTextCondition() override { return kChangeLevelText; }
    std::string GetExtendedTextCondition() override { return kChangeLevelText; }
    void VisitFields(sq::FieldVisitor& v) override { v("_id", _id); }
};

// The upgrade's saved level is at least _level. Asking creates its saved record (level 0).
class HasUpgradeConditionData : public ConditionData {
    SQ_ASSET(HasUpgradeConditionData, "Game.Scripts.Conditions.HasUpgradeConditionData")
public:
    sq::Ref<Game::UpgradeAsset> _upgradeAsset;
    int32_t _level = 0;

    TypeCondition GetTypeCondition() const override { return TypeCondition::HasUpgrade; }
    bool IsReady() override;
    std::string GetTextCondition() override { return kChangeLevelText; }
    std::string GetExtendedTextCondition() override { return kChangeLevelText; }
    void VisitFields(sq::FieldVisitor& v) override;
};

// Lift floor _floor of the current level is open.
class BuyFloorConditionData : public ConditionData {
    SQ_ASSET(BuyFloorConditionData, "Game.Scripts.Conditions.BuyFloorConditionData")
public:
    int32_t _floor = 0;

    TypeCondition GetTypeCondition() const override { return TypeCondition::BuyFloor; }
    bool IsReady() override;
    std::string GetTextCondition() override { return kChangeFloorText; }
    std::string GetExtendedTextCondition() override { return kChangeFloorText; }
    void VisitFields(sq::FieldVisitor& v) override { v("_floor", _floor); }
};

// The inventory holds at least each listed count; entries are checked one by one, not added.
class HasResourcesConditionData : public ConditionData {
    SQ_ASSET(HasResourcesConditionData, "Game.Scripts.Conditions.HasResourcesConditionData")
public:
    std::vector<Game::ItemInstance> _items;

    TypeCondition GetTypeCondition() const override { return TypeCondition::HasItems; }
    bool IsReady() override;
    std::string GetTextCondition() override { return kChangeLevelText; }
    std::string GetExtendedTextCondition() override { return kChangeLevelText; }
    void VisitFields(sq::FieldVisitor& v) override { v("_items", _items); }
};

// Every lift floor of the current level is open.
class AllFloorBoughtConditionData : public ConditionData {
    SQ_ASSET(AllFloorBoughtConditionData, "Game.Scripts.Conditions.AllFloorBoughtConditionData")
public:
    TypeCondition GetTypeCondition() const override { return TypeCondition::AllFloorBought; }
    bool IsReady() override;
    std::string GetTextCondition() override { return kChangeFloorText; }
    std::string GetExtendedTextCondition() override { return kChangeFloorText; }
};

}  // namespace Conditions

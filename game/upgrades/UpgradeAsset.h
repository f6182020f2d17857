/*
 * Gives callers one way to read three kinds of upgrade whose value fields have different names.
 * UpgradeAsset declares kind, level count and level record as virtuals, UpgradeAssetOf implements
 * them over a typed list, and the concrete assets only choose the record and the kind. A caller
 * takes a record from DataAt() and reads its Cost and Value() without knowing the record type. The
 * visit methods list the fields by name, base fields first.
 */
#pragma once
// The diver's upgradable attributes as authored data: one asset per kind, each with an
// ordered list of levels (entry i is level i + 1), each level a price and the new value.
#include <string>
#include <vector>

#include "engine/resources/ResourceRefs.h"
#include "engine/resources/ScriptableObject.h"
#include "game/economy/ItemInstance.h"
#include "game/upgrades/UpgradeAssetType.h"

namespace Game {

struct UpgradeData {
    ItemInstance Cost;
    virtual ~UpgradeData() = default;
    // The record's value field (NewSpeed, NewCapacity or NewDamage).
    virtual float Value() const { return 0; }
    // Not virtual: the derived records hide it and call it first. Visiting through an UpgradeData
    // reference would therefore reach Cost alone.
    void Visit(sq::FieldVisitor& v) { v("Cost", Cost); }
};

struct PlayerSwimSpeedUpgradeData : UpgradeData {
    float NewSpeed = 0;
    float Value() const override { return NewSpeed; }
    void Visit(sq::FieldVisitor& v) {
        UpgradeData::Visit(v);
        v("NewSpeed", NewSpeed);
    }
};

struct PlayerAirCapacityUpgradeData : UpgradeData {
    float NewCapacity = 0;
    float Value() const override { return NewCapacity; }
    void Visit(sq::FieldVisitor& v) {
        UpgradeData::Visit(v);
        v("NewCapacity", NewCapacity);
    }
};

struct PlayerMiningDamageUpgradeData : UpgradeData {
    float NewDamage = 0;
    float Value() const override { return NewDamage; }
    void Visit(sq::FieldVisitor& v) {
        UpgradeData::Visit(v);
        v("NewDamage", NewDamage);
    }
};

class UpgradeAsset : public sq::ScriptableObject {
    SQ_ASSET(UpgradeAsset, "Game.Scripts.Upgrades.UpgradeAsset")
public:
    std::string Id;
    std::string Name;
    sq::SpriteRef Icon;
    std::string Description;
    float AddPointsViewMultiplier = 1;

    // The plain base behaves as an asset with nothing to buy: kind None, zero levels and a null
    // record for any index.
    virtual UpgradeAssetType Type() const { return UpgradeAssetType::None; }
    // Number of levels that can be bought.
    virtual int LevelCount() const { return 0; }
    // Level record `index` (level index + 1); none out of range.
    virtual const UpgradeData* DataAt(int index) const {
        (void)index;
        return nullptr;
    }

    void VisitFields(sq::FieldVisitor& v) override {
        v("Id", Id);
        v("Name", Name);
        v("Icon", Icon);
        v("Description", Description);
        v("AddPointsViewMultiplier", AddPointsViewMultiplier);
    }
};

// Record must derive from UpgradeData, because DataAt() returns its address as a base pointer.
// Kind is fixed at compile time, so it is not among the visited fields.
template <class Record, UpgradeAssetType Kind>
class UpgradeAssetOf : public UpgradeAsset {
public:
    // DataAt() returns pointers into this vector, so they dangle once it reallocates.
    std::vector<Record> Datas;
    UpgradeAssetType Type() const override { return Kind; }
    int LevelCount() const override { return static_cast<int>(Datas.size()); }
    const UpgradeData* DataAt(int index) const override {
        // The sign is tested before the cast, since -1 as size_t would become a huge index. With
        // three records, 0 to 2 give a record and 3 gives null.
        return index >= 0 && index < LevelCount() ? &Datas[static_cast<size_t>(index)] : nullptr;
    }
    void VisitFields(sq::FieldVisitor& v) override {
        UpgradeAsset::VisitFields(v);
        v("Datas", Datas);
    }
};

// The template has no SQ_ASSET, so each concrete asset registers under its own name.
class PlayerSwimSpeedUpgradeAsset
    : public UpgradeAssetOf<PlayerSwimSpeedUpgradeData, UpgradeAssetType::PlayerSwimSpeed> {
    SQ_ASSET(PlayerSwimSpeedUpgradeAsset, "Game.Scripts.Upgrades.PlayerSwimSpeedUpgradeAsset")
};
class PlayerAirCapacityUpgradeAsset
    : public UpgradeAssetOf<PlayerAirCapacityUpgradeData, UpgradeAssetType::PlayerAirCapacity> {
    SQ_ASSET(PlayerAirCapacityUpgradeAsset, "Game.Scripts.Upgrades.PlayerAirCapacityUpgradeAsset")
};
class PlayerMiningDamageUpgradeAsset
    : public UpgradeAssetOf<PlayerMiningDamageUpgradeData, UpgradeAssetType::PlayerMiningDamage> {
    SQ_ASSET(PlayerMiningDamageUpgradeAsset, "Game.Scripts.Upgrades.PlayerMiningDamageUpgradeAsset")
};

class UpgradeAssetDB : public sq::ScriptableObject {
    SQ_ASSET(UpgradeAssetDB, "Game.Scripts.Upgrades.UpgradeAssetDB")
public:
    // These members share the names of their types, so the types are written out from the global
    // namespace; inside this class the bare name means the member.
    sq::Ref<::Game::PlayerAirCapacityUpgradeAsset> PlayerAirCapacityUpgradeAsset;
    sq::Ref<::Game::PlayerSwimSpeedUpgradeAsset> PlayerSwimSpeedUpgradeAsset;
    sq::Ref<::Game::PlayerMiningDamageUpgradeAsset> PlayerMiningDamageUpgradeAsset;

    void VisitFields(sq::FieldVisitor& v) override {
        v("PlayerAirCapacityUpgradeAsset", PlayerAirCapacityUpgradeAsset);
        v("PlayerSwimSpeedUpgradeAsset", PlayerSwimSpeedUpgradeAsset);
        v("PlayerMiningDamageUpgradeAsset", PlayerMiningDamageUpgradeAsset);
    }
};

}  // namespace Game

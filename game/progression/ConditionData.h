#pragma once
// An authored progress condition: a small polymorphic data object placed in any condition
// slot ("$type" names the kind). Slots may be empty; ConditionExtensions treats an empty slot
// as ready. The kinds are in ConditionKinds.h.
//   std::unique_ptr<Conditions::ConditionData> _unlockConditionData;
//   sq::VisitPolymorphic(v, "UnlockConditionData", _unlockConditionData);
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ScriptableObject.h"

namespace Conditions {

enum class TypeCondition : int32_t {
    None = 0,
    Dummy = 1,
    ChangeFloor = 2,
    ChangeLevel = 3,
    BuildBuilding = 4,
    HasUpgrade = 5,
    BuyFloor = 6,
    HasItems = 7,
    AllFloorBought = 8,
};

class ConditionData : public sq::ScriptableObject {
    SQ_ASSET(ConditionData, "Game.Scripts.Conditions.ConditionData")
public:
    virtual TypeCondition GetTypeCondition() const = 0;
    virtual bool IsReady() = 0;
    virtual int GetCurrentProgress() { return 1; }
    virtual std::string GetCurrentProgressText() { return std::to_string(GetCurrentProgress()); }
    virtual std::string GetTextCondition() = 0;
    virtual std::string GetExtendedTextCondition() = 0;
};

class DummyConditionData : public ConditionData {
    SQ_ASSET(DummyConditionData, "Game.Scripts.Conditions.DummyConditionData")
public:
    TypeCondition GetTypeCondition() const override { return TypeCondition::Dummy; }
    bool IsReady() override { return true; }
    std::string GetTextCondition() override { return "dummy condition"; }
    std::string GetExtendedTextCondition() override { return "dummy extended condition"; }
};

class ConditionExtensions {
public:
    // An empty slot is ready.
    static bool IsSafeReady(ConditionData* condition) { return !condition || condition->IsReady(); }
    static bool IsSafeReady(const std::unique_ptr<ConditionData>& condition) {
        return IsSafeReady(condition.get());
    }
    // Every element ready, empty slots counting as ready; an empty list is completed.
    static bool IsAllCompleted(const std::vector<std::unique_ptr<ConditionData>>& list) {
        for (const auto& c : list)
            if (!IsSafeReady(c)) return false;
        return true;
    }
};

}  // namespace Conditions

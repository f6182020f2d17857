#pragma once
// A building on the island, bought by paying its price into its construction place. It is
// NotBuild until the price is paid, then Build for good; the saved ConstructionState (by
// `_id`, unique across the game) keeps the progress between runs.
// Derived buildings (the exchanger, the upgrade shop) extend Init, OnInit, OnBuildingComplete
// and ChangeStatus.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/BuildingLogic.h"
#include "game/economy/ItemInstance.h"

namespace Game {

class BuildingPlace;

class Building : public sq::Component {
    SQ_COMPONENT(Building, "Game.Scripts.Economy.Building")
public:
    enum class BuildingStatus : int32_t { None = 0, NotBuild = 1, Build = 2 };

    // At creation: the saved state, status NotBuild, the logic (which may complete at once),
    // then OnInit.
    virtual void Init();
    // After initialisation; empty here.
    virtual void OnInit() {}
    // The price is paid (also at creation for a building completed before): status Build.
    virtual void OnBuildingComplete();
    virtual void ChangeStatus(BuildingStatus newStatus) { _status = newStatus; }

    BuildingStatus Status() const { return _status; }
    const std::string& Id() const { return _id; }
    const ItemInstance& BuildingCost() const { return _cost; }
    BuildingPlace* GetBuildingPlace() const { return _buildingPlace.Get(); }
    const BuildingLogic* GetBuildingLogic() const { return _buildingLogic.get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override { Init(); }

protected:
    std::string _id;
    ItemInstance _cost;
    sq::Ref<BuildingPlace> _buildingPlace;
    std::vector<sq::Ref<sq::GameObject>> _parts;
    BuildingStatus _status = BuildingStatus::None;

private:
    SaveManagerPackage::ConstructionState* _constructionState = nullptr;
    std::unique_ptr<BuildingLogic> _buildingLogic;
};

}  // namespace Game

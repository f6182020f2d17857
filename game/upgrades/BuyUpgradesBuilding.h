#pragma once
// The upgrade shop: a building whose pads sell one upgrade kind each, opened once it is built.
// The shopkeeper and the win effect react to the pads' purchases.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/economy/Building.h"

namespace sq {
class ParticleSystem;
}

namespace Game {

class BuyUpgradePlace;
class Seller;
class UpgradesWindowConvertToCellDataLogic;

class BuyUpgradesBuilding : public Building {
    SQ_COMPONENT(BuyUpgradesBuilding, "Game.Scripts.Upgrades.BuyUpgradesBuilding")
public:
    BuyUpgradesBuilding();
    ~BuyUpgradesBuilding() override;

    // The building's initialisation, then every pad with the shared conversion.
    void Init() override;
    // Build makes every pad available.
    void ChangeStatus(BuildingStatus newStatus) override;
    const std::vector<sq::Ref<BuyUpgradePlace>>& Places() const { return _buyUpgradePlaces; }
    Seller* GetSeller() const { return _seller.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;

private:
    std::vector<sq::Ref<BuyUpgradePlace>> _buyUpgradePlaces;
    sq::Ref<Seller> _seller;
    sq::Ref<sq::ParticleSystem> _winEffect;
    std::unique_ptr<UpgradesWindowConvertToCellDataLogic> _convertToCellDataLogic;
};

}  // namespace Game

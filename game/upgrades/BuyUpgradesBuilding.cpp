#include "game/upgrades/BuyUpgradesBuilding.h"

#include "engine/anim/ParticleSystem.h"
#include "game/upgrades/BuyUpgradePlace.h"
#include "game/upgrades/Seller.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradesWindowConvertToCellDataLogic.h"

namespace Game {

BuyUpgradesBuilding::BuyUpgradesBuilding() = default;
BuyUpgradesBuilding::~BuyUpgradesBuilding() = default;

void BuyUpgradesBuilding::VisitFields(sq::FieldVisitor& v) {
    Building::VisitFields(v);
    v("_buyUpgradePlaces", _buyUpgradePlaces);
    v("_seller", _seller);
    v("_winEffect", _winEffect);
}

void BuyUpgradesBuilding::Init() {
    // May complete at once and so make the pads available before they are initialised;
    // availability is only a flag, and the pads' windows come next.
    Building::Init();
    _convertToCellDataLogic =
        std::make_unique<UpgradesWindowConvertToCellDataLogic>(UpgradeManager::GetAllInfos());
    for (const auto& place : _buyUpgradePlaces)
        if (BuyUpgradePlace* p = place.Get())
            p->Init(_convertToCellDataLogic.get(), _seller.Get(), _winEffect.Get());
}

void BuyUpgradesBuilding::ChangeStatus(BuildingStatus newStatus) {
    Building::ChangeStatus(newStatus);
    if (newStatus != BuildingStatus::Build) return;
    for (const auto& place : _buyUpgradePlaces)
        if (BuyUpgradePlace* p = place.Get()) p->MakeAvailable();
}

}  // namespace Game

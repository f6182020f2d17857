#include "game/upgrades/UpgradeManager.h"

#include "game/core/GameState.h"

namespace Game {

int UpgradeInfo::Level() const {
    return _upgradeState->Level;
}

void UpgradeManager::Load() {}

std::vector<UpgradeInfo*> UpgradeManager::GetAllInfos() {
    return {};
}

bool UpgradeManager::TryGetUpgradeInfo(std::string_view, UpgradeInfo*& info) {
    info = nullptr;
    return false;
}

void UpgradeManager::AddPurchase(std::string_view upgrade) {
    _purchasedUpg += upgrade;
    _purchasedUpg += ';';
}

void UpgradeManager::Log(std::string_view) {
    _purchasedUpg.clear();
}

sq::Event<>& UpgradeManager::OnUpgradesUpdated() {
    static sq::Event<> e;
    return e;
}

}  // namespace Game

#pragma once
// One pad of the upgrade shop, selling one upgrade kind. Once the shop is built, stepping onto
// the pad opens its floating window with the next level (or the maximum view); stepping off
// hides it. After every purchase the window is refilled.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/upgrades/UpgradeAssetType.h"
#include "game/upgrades/UpgradeCellData.h"

namespace sq {
class ParticleSystem;
}

namespace Game {

class PlayerChecker;
class ScaleUpObjectWithCurve;
class Seller;
class UpgradePlaceWindow;
class UpgradesWindowConvertToCellDataLogic;

class BuyUpgradePlace : public sq::Component {
    SQ_COMPONENT(BuyUpgradePlace, "Game.Scripts.Upgrades.BuyUpgradePlace")
public:
    // `convertToCellDataLogic` is the shop's and outlives the place.
    void Init(const UpgradesWindowConvertToCellDataLogic* convertToCellDataLogic, Seller* seller,
              sq::ParticleSystem* winEffect);
    // The shop is built: from now on the pad opens; at once when the diver stands on it.
    void MakeAvailable();
    void ShowWindow();
    void TryHideWindow();
    void UpdateCellData();

    bool IsAvailable() const { return _isAvailable; }
    UpgradeAssetType GetUpgradeAssetType() const { return _upgradeAssetType; }
    UpgradePlaceWindow* GetWindow() const { return _upgradePlaceWindow.Get(); }
    const std::optional<UpgradeCellData>& CellData() const { return _upgradeCellData; }

    void VisitFields(sq::FieldVisitor& v) override;

private:
    void OnPlayerEnter();
    void OnPlayerExit();
    void OnUpgradesApplied();

    sq::Ref<PlayerChecker> _playerChecker;
    UpgradeAssetType _upgradeAssetType = UpgradeAssetType::None;
    sq::Ref<sq::Transform> _windowPoint;
    sq::Ref<ScaleUpObjectWithCurve> _scaleUpObject;

    sq::Ref<UpgradePlaceWindow> _upgradePlaceWindow;
    const UpgradesWindowConvertToCellDataLogic* _convertToCellDataLogic = nullptr;
    std::optional<UpgradeCellData> _upgradeCellData;
    sq::Ref<Seller> _seller;
    sq::Ref<sq::ParticleSystem> _winEffect;
    bool _isAvailable = false;
    sq::ScopedConnection _enter, _exit, _upgradesApplied;
};

}  // namespace Game

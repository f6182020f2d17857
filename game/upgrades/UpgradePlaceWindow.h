#pragma once
// The small window that floats over an upgrade place with one cell in it. The shop shows and
// hides it directly; the popup windows controller does not manage it.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/upgrades/PopupWindow.h"
#include "game/upgrades/UpgradeCellData.h"

namespace sq {
class ParticleSystem;
}

namespace Game {

class Seller;
class UpgradeCell;

class UpgradePlaceWindow : public PopupWindow {
    SQ_COMPONENT(UpgradePlaceWindow, "Game.Scripts.Upgrades.UpgradePlaceWindow")
public:
    // The base initialisation, then hidden.
    void Init() override;
    // Fills the cell and follows `point` on screen from now on.
    void SetContent(const UpgradeCellData& cellData, sq::Transform* point, Seller* seller,
                    sq::ParticleSystem* winEffect);
    UpgradeCell* Cell() const { return _upgradeCell.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    sq::Ref<UpgradeCell> _upgradeCell;
    sq::Ref<sq::Transform> _point;
    sq::Ref<sq::Transform> _transform;
};

}  // namespace Game

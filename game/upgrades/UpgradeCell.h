#pragma once
// One upgrade in a window: the next level's increment, its price and a buy button coloured by
// affordability; at the maximum the name reads " MAX" and the price is hidden. Any inventory
// change re-colours the button. Buying plays the seller's reaction and the win effect; the
// owner refreshes the cell through the upgrade notifications.
#include <optional>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/upgrades/UpgradeCellData.h"

namespace Game {

class RewardItemCell;
class Seller;

class UpgradeCell : public sq::Component {
    SQ_COMPONENT(UpgradeCell, "Game.Scripts.Upgrades.UpgradeCell")
public:
    void SetContent(const UpgradeCellData& upgradeCellData, Seller* seller, sq::ParticleSystem* winEffect);
    void UpdateView();
    // Does nothing before SetContent.
    void UpdateButton();
    void BuyButtonClick();
    void Delete();

    const std::optional<UpgradeCellData>& Data() const { return _data; }
    // The purchase text of the last click ("S_0_100").
    const std::string& PurchaseString() const { return _purchaseString; }
    sq::Button* BuyButton() const { return _buyBtn.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;

private:
    void ShowCommon(const std::string& name);

    sq::Ref<sq::Button> _buyBtn;
    sq::Ref<RewardItemCell> _costInfo;
    sq::Ref<sq::Image> _mainIcon;
    sq::Ref<sq::Text> _nameText;
    sq::Ref<sq::Text> _desctiptionText;
    sq::Ref<sq::Text> _infoText;
    sq::Ref<sq::Text> _colorText;
    sq::Color _defaultBackgroundColor = sq::Color::white();
    sq::Color _notEnoughBackgroundColor = sq::Color::red();

    std::optional<UpgradeCellData> _data;
    sq::Ref<Seller> _seller;
    sq::Ref<sq::ParticleSystem> _winEffect;
    std::string _purchaseString;
    sq::ScopedConnection _click;
    sq::ScopedConnection _inventoryChanged;
};

}  // namespace Game

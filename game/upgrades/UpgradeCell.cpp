/*
 * Shows one upgrade offer and carries out its purchase. SetContent() stores the offer and draws
 * all of it; after that an inventory change refreshes only the button and its text colour, while
 * name, price and description wait for the next UpdateView(). A click builds a purchase string,
 * asks UpgradeManager to buy, and passes the outcome to the seller and, on success, to the
 * particle effect.
 */
#include "game/upgrades/UpgradeCell.h"

#include "framework/localization/LocalizationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/NumberFormatUtils.h"
#include "game/progression/RewardItemCell.h"
#include "game/upgrades/Seller.h"
#include "game/upgrades/UpgradeInfo.h"
#include "game/upgrades/UpgradeManager.h"

namespace Game {

namespace {

// Starts the string built in BuyButtonClick(). None gives an empty prefix, so that string would
// begin with the level.
const char* PurchasePrefix(UpgradeAssetType type) {
    switch (type) {
        case UpgradeAssetType::PlayerSwimSpeed:
            return "S_";
        case UpgradeAssetType::PlayerAirCapacity:
            return "A_";
        case UpgradeAssetType::PlayerMiningDamage:
            return "M_";
        case UpgradeAssetType::None:
            break;
    }
    return "";
}

void SetText(const sq::Ref<sq::Text>& ref, std::string_view value) {
    if (sq::Text* text = ref.Get()) text->SetText(value);
}

}  // namespace

void UpgradeCell::VisitFields(sq::FieldVisitor& v) {
    v("_buyBtn", _buyBtn);
    v("_costInfo", _costInfo);
    v("_mainIcon", _mainIcon);
    v("_nameText", _nameText);
    v("_desctiptionText", _desctiptionText);
    v("_infoText", _infoText);
    v("_colorText", _colorText);
    v("_defaultBackgroundColor", _defaultBackgroundColor);
    v("_notEnoughBackgroundColor", _notEnoughBackgroundColor);
}

void UpgradeCell::Awake() {
    if (sq::Button* button = _buyBtn.Get()) _click = button->onClick.Connect([this] { BuyButtonClick(); });
    // Neither argument is used: whichever item changed, UpdateButton() asks again whether the cost
    // is covered.
    _inventoryChanged = InventoryManager::OnInventoryChanged().Connect(
        [this](const std::string&, double) { UpdateButton(); });
}

void UpgradeCell::SetContent(const UpgradeCellData& upgradeCellData, Seller* seller,
                             sq::ParticleSystem* winEffect) {
    _data = upgradeCellData;
    _seller = seller;
    _winEffect = winEffect;
    UpdateView();
}

void UpgradeCell::UpdateView() {
    if (!_data || !_data->Info) return;
    UpgradeInfo* info = _data->Info;
    const UpgradeAsset* asset = info->GetUpgradeAsset();
    const std::string name =
        asset ? ZUV::LocalizationManager::GetStringOrDefault("upgrade_" + asset->Id + "_name", asset->Name)
              : std::string();
    // Done before the branch because a maxed cell returns early and still needs its button
    // disabled.
    UpdateButton();
    if (info->IsMax()) {
        if (RewardItemCell* cost = _costInfo.Get()) cost->Hide();
        ShowCommon(name + ZUV::LocalizationManager::GetStringOrDefault("upgrade_max", " MAX"));
        return;
    }
    if (RewardItemCell* cost = _costInfo.Get()) {
        cost->Init(_data->Cost);
        cost->Show();
    }
    ShowCommon(name + " +" + Utils::NumberFormat::NumberFormatUtils::GetAddPoints(_data->AddPoints));
}

// Relies on UpdateView() having checked _data and its Info; it does not test them again.
void UpgradeCell::ShowCommon(const std::string& name) {
    const UpgradeAsset* asset = _data->Info->GetUpgradeAsset();
    if (sq::Image* icon = _mainIcon.Get(); icon && asset) icon->sprite = asset->Icon.name;
    SetText(_nameText, name);
    SetText(_desctiptionText, asset ? ZUV::LocalizationManager::GetStringOrDefault(
                                          "upgrade_" + asset->Id + "_description", asset->Description)
                                    : std::string());
    SetText(_infoText, _data->InfoText);
}

void UpgradeCell::UpdateButton() {
    // An inventory change may reach a cell that has no content yet.
    if (!_data || !_data->Info) return;
    // Only the maximum level disables the button. A player short of items can still click and gets
    // the seller's error animation.
    if (sq::Button* button = _buyBtn.Get()) button->SetInteractable(!_data->Info->IsMax());
    // HasEnough() takes this argument, but only its bool result matters here.
    const UpgradeData* next = nullptr;
    const bool enough = UpgradeManager::HasEnough(_data->Info, next);
    if (sq::Text* text = _colorText.Get())
        text->SetColor(enough ? _defaultBackgroundColor : _notEnoughBackgroundColor);
}

void UpgradeCell::BuyButtonClick() {
    if (!_data || !_data->Info) return;
    UpgradeInfo* info = _data->Info;
    // Built before the purchase, so it holds the level and cost from before the buy: swim speed at
    // level 2 gives a string starting with "S_2_".
    _purchaseString = std::string(PurchasePrefix(info->Type())) + std::to_string(info->Level()) + "_" +
                      Utils::NumberFormat::NumberFormatUtils::ToDefaultString(_data->Cost.Count);
    if (UpgradeManager::TryBuyUpgrade(info)) {
        UpgradeManager::AddPurchase(_purchaseString);
        if (Seller* seller = _seller.Get()) seller->PlayAnim(seller->OkAnimName());
        if (sq::ParticleSystem* effect = _winEffect.Get()) effect->Play();
        return;
    }
    // Reached only when TryBuyUpgrade() returned false; nothing has been recorded then.
    if (Seller* seller = _seller.Get()) seller->PlayAnim(seller->ErrorAnimName());
}

void UpgradeCell::Delete() {
    // Destroy() only marks the object until the end of the frame, so the cell may still be reached
    // until then.
    sq::Engine::Destroy(&gameObject());
}

}  // namespace Game

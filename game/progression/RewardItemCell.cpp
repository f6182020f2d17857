/*
 * Fills the icon and the count text independently, so a cell with only one of the two references
 * set still shows that part. The ItemInstance overload forwards to the longer one with empty
 * prefix and postfix.
 */
#include "game/progression/RewardItemCell.h"

#include "engine/core/GameObject.h"
#include "game/economy/NumberFormatUtils.h"

namespace Game {

void RewardItemCell::Init(const ItemInstance& item) {
    Init(item.ItemAsset.Get(), item.Count, "", "");
}

void RewardItemCell::Init(const ItemAsset* itemAsset, double quantity, std::string_view prefix,
                          std::string_view postfix) {
    if (sq::Image* icon = _iconItem.Get()) {
        // An empty sprite would draw a plain quad.
        icon->SetEnabled(itemAsset && !itemAsset->Sprite.empty());
        // Without an item the previous sprite name stays, but the icon was disabled just above.
        if (itemAsset) icon->sprite = itemAsset->Sprite.name;
    }
    if (sq::Text* number = _numberItem.Get()) {
        std::string text(prefix);
        text += Utils::NumberFormat::NumberFormatUtils::GetStringFromDouble(quantity);
        text += postfix;
        number->SetText(text);
    }
}

void RewardItemCell::Show() {
    gameObject().SetActive(true);
}

void RewardItemCell::Hide() {
    gameObject().SetActive(false);
}

std::string RewardItemCell::GetText() const {
    const sq::Text* number = _numberItem.Get();
    return number ? number->text : std::string();
}

}  // namespace Game

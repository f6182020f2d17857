#pragma once
// One item amount in a list or a price: the item kind's icon and its count as the player reads
// it ("1.2K"), optionally between a prefix and a postfix ("+12"). Used by the buy windows and
// the counter over the diver.
//   cell->Init(ItemInstance(money, 1500));            // icon, "1.5K"
//   cell->Init(ore, 12, "+", "");                      // icon, "+12"
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemAsset.h"
#include "game/economy/ItemInstance.h"

namespace Game {

class RewardItemCell : public sq::Component {
    SQ_COMPONENT(RewardItemCell, "Game.Scripts.Progression.RewardItemCell")
public:
    void Init(const ItemInstance& item);
    // A kind of none shows no icon; the text is still set.
    void Init(const ItemAsset* itemAsset, double quantity, std::string_view prefix, std::string_view postfix);
    void Show();
    void Hide();

    // The shown text, for tests and the autoplay summary.
    std::string GetText() const;

    void VisitFields(sq::FieldVisitor& v) override {
        v("_iconItem", _iconItem);
        v("_numberItem", _numberItem);
    }

private:
    sq::Ref<sq::Image> _iconItem;
    sq::Ref<sq::Text> _numberItem;
};

}  // namespace Game

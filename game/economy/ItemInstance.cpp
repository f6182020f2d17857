/*
 * Gives an item amount its id and text, and checks the amount when it is read from content.
 */
#include "game/economy/ItemInstance.h"

#include "engine/resources/DocumentVisitor.h"
#include "game/economy/NumberFormatUtils.h"

namespace Game {

const std::string& ItemInstance::Id() const {
    // Static, so the returned reference stays valid after the call when there is no item kind.
    static const std::string none;
    const Game::ItemAsset* asset = ItemAsset.Get();
    return asset ? asset->Id : none;
}

std::string ItemInstance::ToString() const {
    return Utils::NumberFormat::NumberFormatUtils::ToDefaultString(Count) + " " + Id();
}

void ItemInstance::Visit(sq::FieldVisitor& v) {
    v("ItemAsset", ItemAsset);
    v("Count", Count);
    if (!v.IsReading() || !(Count < 0)) return;
    // Only a document visitor can report the error; with other readers the amount still becomes 0.
    if (auto* document = dynamic_cast<sq::DocumentVisitor*>(&v))
        document->Error("Count", "an amount of items (a price, a cost, a reward) cannot be negative, found " +
                                     std::to_string(Count) + "; it reads as 0");
    Count = 0;
}

}  // namespace Game

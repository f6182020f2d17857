#include "game/economy/ItemInstance.h"

#include "game/economy/NumberFormatUtils.h"

namespace Game {

const std::string& ItemInstance::Id() const {
    static const std::string none;
    const Game::ItemAsset* asset = ItemAsset.Get();
    return asset ? asset->Id : none;
}

std::string ItemInstance::ToString() const {
    return Utils::NumberFormat::NumberFormatUtils::ToDefaultString(Count) + " " + Id();
}

}  // namespace Game

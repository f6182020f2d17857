/*
 * Finds the panel an icon should fly to by walking the list in order, skipping panels that are
 * gone; a null kind matches nothing and ends in the warning.
 */
#include "game/economy/InventoryHud.h"

#include "engine/core/Log.h"

namespace Game {

sq::Vector3 InventoryHud::GetPositionItemOnScreen(const Game::ItemAsset* asset) const {
    for (const sq::Ref<InventoryPanelUI>& ref : _panels) {
        const InventoryPanelUI* panel = ref.Get();
        if (panel && asset && panel->GetItemAsset() == asset) return panel->transform().position();
    }
    sq::Debug::LogWarning("Not found inventory panel with id = " + (asset ? asset->Id : std::string("none")));
    return sq::Vector3{};
}

}  // namespace Game

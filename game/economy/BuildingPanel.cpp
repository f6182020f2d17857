/*
 * Fills a price tag from its construction place. SetContent remembers the place and later count
 * updates read the amount from it, so until then UpdateCountText does nothing.
 */
#include "game/economy/BuildingPanel.h"

#include "game/economy/BuildingPlace.h"
#include "game/economy/NumberFormatUtils.h"

namespace Game {

void BuildingPanel::SetContent(BuildingPlace* buildingPlace) {
    _buildingPlace = buildingPlace;
    if (sq::Image* icon = _spriteRenderer.Get()) {
        // Without a place or an item kind the icon keeps its previous sprite.
        if (Game::ItemAsset* asset = buildingPlace ? buildingPlace->ItemAsset() : nullptr)
            icon->sprite = asset->Sprite.name;
    }
    UpdateCountText();
}

void BuildingPanel::UpdateCountText() {
    sq::Text* text = _text.Get();
    if (!text || !_buildingPlace) return;
    text->SetText(
        Utils::NumberFormat::NumberFormatUtils::GetStringFromDouble(_buildingPlace->LeftItemsToBuild()));
}

}  // namespace Game

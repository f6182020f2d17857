/*
 * Calls StaticType once on the item asset and on the building, exchange, panel, counter and
 * spending classes listed here. Nothing is kept from the calls; they are made for their effect
 * alone.
 */
#include "game/economy/RegisterEconomyTypes.h"

#include "game/economy/Building.h"
#include "game/economy/BuildingPlace.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/InventoryHud.h"
#include "game/economy/InventoryPanelUI.h"
#include "game/economy/ItemAsset.h"
#include "game/economy/PanelUI.h"
#include "game/economy/ResourceCounter.h"
#include "game/economy/SpendResourceSpeedController.h"

namespace Game {

void RegisterEconomyTypes() {
    ItemAsset::StaticType();
    Building::StaticType();
    BuildingPlace::StaticType();
    ExchangerResources::StaticType();
    PanelUI::StaticType();
    ResourceCounter::StaticType();
    InventoryPanelUI::StaticType();
    InventoryHud::StaticType();
    SpendResourceSpeedController::StaticType();
}

}  // namespace Game

#pragma once
// Item icons on the screen: they burst out from where something happened in the world and fly
// to the item's panel on the head-up display (InventoryHud), at most MaxNumberItem of them.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/economy/UIFlightItemData.h"

namespace sq {
class Camera;
}

namespace Game {

class ItemAsset;

class UIFlightItemsLogic {
public:
    // `camera` may be none: then no icon flies (and a warning says why).
    UIFlightItemsLogic(const UIFlightItemData& data, sq::Camera* camera);

    void ShowMoveToUI(const ItemAsset* itemAsset, sq::Vector3 positionInWorld, int quantity);
    // Looks the kind up by id first (AssetsManager::TryGetItemAsset); nothing for an unknown id.
    void ShowMoveToUI(const std::string& itemId, sq::Vector3 positionInWorld, int quantity);

    // The scatter of one icon for a point `r` of the unit disc: on each axis between the
    // minimum and maximum distance, on the side of r's sign.
    sq::Vector2 ScatterOffset(sq::Vector2 r) const;

    const UIFlightItemData& Data() const { return _data; }

private:
    UIFlightItemData _data;
    sq::Ref<sq::Camera> _camera;
};

}  // namespace Game

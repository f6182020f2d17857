#pragma once
// A piece that flies to the diver when it breaks off and pays its item on arrival.
#include <memory>

#include "game/economy/ItemInstance.h"
#include "game/mining/PartDestructableObject.h"

namespace Game {

class MovingParabolaLogic;

class WithItemsPartDestructableObject : public PartDestructableObject {
    SQ_COMPONENT(WithItemsPartDestructableObject, "Game.Scripts.Mining.WithItemsPartDestructableObject")
public:
    WithItemsPartDestructableObject();
    ~WithItemsPartDestructableObject() override;

    void Init(bool isAlwaysLaunch) override;
    // Breaks off and flies on an arc of `height` over `time` seconds to where the diver's
    // pick-up point is now; `item` is paid when it lands.
    void MoveToCollector(const ItemInstance& item, float time, float height);
    // The flight ended: pays the item (inventory, screen icons, the diver's counter) and hides.
    void OnEndMove();
    // A flight still under way is cut short and its item paid, so respawning loses nothing.
    void Respawn() override;

    bool IsMove() const { return _isMove; }

    void Update() override;

private:
    void PayItem();

    ItemInstance _item;
    std::unique_ptr<MovingParabolaLogic> _movingParabolaLogic;
    bool _isMove = false;
};

}  // namespace Game

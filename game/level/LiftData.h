#pragma once
// The lift of one level as authored on its LevelContainer: travel speed and the floor stops
// from floor 0 (the island) downwards, each with its price and what blocks it while locked.
// A floor is unlocked when it is open from the start or its index is in the level's saved
// OpenFloorIndices.
#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/economy/ItemInstance.h"

namespace Game {

class HidingBuyLiftFloor;

struct LiftFloorData {
    // Where the lift stands at this floor.
    sq::Ref<sq::Transform> Dummy;
    // Usable without buying; such a floor is never stored in OpenFloorIndices.
    bool IsOpenInStart = true;
    ItemInstance Cost;
    // Active exactly while the floor is locked; may be none.
    sq::Ref<sq::GameObject> Obstacle;
    // The purchase point that goes away once the floor is bought; may be none.
    sq::Ref<Game::HidingBuyLiftFloor> HidingBuyLiftFloor;

    void Visit(sq::FieldVisitor& v);
};

struct LiftData {
    // Units per second; a negative authored value is taken as its size.
    float Speed = 10;
    std::vector<LiftFloorData> FloorDatas;

    void Visit(sq::FieldVisitor& v) {
        v("Speed", Speed);
        v("FloorDatas", FloorDatas);
    }
};

// A floor offered for purchase.
struct BuyLiftFloorData {
    int32_t Index = 0;
    ItemInstance Cost;
};

}  // namespace Game

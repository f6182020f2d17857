#pragma once
// How a mining object falls apart: the explosion that throws its pieces, the flight of
// item-carrying pieces to the diver, and the pieces in the order they break off.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/economy/ItemInstance.h"

namespace Game {

class PartDestructableObject;

struct DestructionMiningObjectData {
    float ForceExplosion = 100;
    float RadiusExplosion = 3;
    float LifeTimeParticleAfterLaunch = 2;  // seconds a thrown piece stays visible
    sq::Ref<sq::Transform> DummyExplosion;  // centre of the explosion; none: the world origin
    float TimeMoveToCollector = 1;          // seconds
    float HeightMoveToCollector = 2;
    ItemInstance ItemInPart;  // what each item-carrying piece pays when it reaches the diver
    std::vector<sq::Ref<PartDestructableObject>> Parts;  // in breaking order; entries may be empty

    void Visit(sq::FieldVisitor& v);
};

}  // namespace Game

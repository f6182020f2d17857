#pragma once
// Flying items and their screen icons are many and short-lived: a finished one is parked
// (inactive, at the scene root, every Ref to it stale as if destroyed) and the next flight of
// the same template in the same scene takes it back instead of building a new copy. Steady
// play then creates no objects for its flights.
//
//   sq::GameObject* coin = FlightItemPool::Take(prefab, position);  // at the root, unrotated
//   sq::GameObject* icon = FlightItemPool::Take(prefab, holder);    // under a parent, as authored
//   FlightItemPool::Give(coin);  // instead of Engine::Destroy; what Take did not lend is destroyed
//   FlightItemPool::Prepare(prefab, 20);  // at scene start
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/resources/Template.h"

namespace Game {

class FlightItemPool {
public:
    static sq::GameObject* Take(const sq::Template* prefab, sq::Vector3 position);
    static sq::GameObject* Take(const sq::Template* prefab, sq::Transform* parent);
    static void Give(sq::GameObject* object);
    // Parks new copies until `count` of `prefab` wait in the active scene: made with the scene,
    // a busy moment later takes them instead of building its own.
    static void Prepare(const sq::Template* prefab, size_t count);

    // Parked copies of `prefab` still alive (tests).
    static size_t Parked(const sq::Template* prefab);
};

}  // namespace Game

#pragma once
// Puts the diver back on the island at the point it stood on before the level's spawn point
// moved it; the point is fixed when the diver is initialised.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Game {

class Player;

class ReturnToFloorHandler {
public:
    ReturnToFloorHandler(sq::Ref<Player> player, sq::Vector3 returnPoint)
        : _player(player), _returnPoint(returnPoint) {}

    // Teleports: mover off, position set, mover on.
    void SetPosition();
    sq::Vector3 ReturnPoint() const { return _returnPoint; }

private:
    sq::Ref<Player> _player;
    sq::Vector3 _returnPoint;
};

}  // namespace Game

/*
 * Move fixes the destination once, and Update steps towards it each frame without overshooting: at
 * speed 10, a 0.02 s frame covers 0.2 units.
 */
#include "game/progression/ObjectMovement.h"

#include "engine/core/Time.h"

namespace Game {

void ObjectMovement::Move() {
    _isMoving = true;
    _endPosition = _movePoint ? _movePoint->position() : transform().position();
}

void ObjectMovement::Update() {
    if (!_isMoving) return;
    transform().SetPosition(
        sq::Vector3::MoveTowards(transform().position(), _endPosition, _speed * sq::Time::deltaTime()));
}

}  // namespace Game

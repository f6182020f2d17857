/*
 * Remembers the diver that touches the zone and tells listeners, ignoring colliders without a
 * Player.
 */
#include "game/player/PlayerChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"

namespace Game {

void PlayerChecker::OnTriggerEnter(sq::Collider& other) {
    Player* player = other.GetComponent<Player>();
    if (!player) return;
    // Stored before the event, so listeners can already read PlayerNeaby().
    _playerNeaby = player;
    _onPlayerEnter.Invoke();
}

void PlayerChecker::OnTriggerExit(sq::Collider& other) {
    if (!other.GetComponent<Player>()) return;
    _playerNeaby.Reset();
    _onPlayerExit.Invoke();
}

}  // namespace Game

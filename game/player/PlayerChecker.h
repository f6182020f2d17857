#pragma once
// A contact zone that notices the diver: lifts, purchase points, buildings and mining objects
// listen to it. Deactivation reports no exit, so owners call Clear() themselves.
//   _enter = _playerChecker->OnPlayerEnter().Connect([this] { ... });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game {

class Player;

class PlayerChecker : public sq::Component {
    SQ_COMPONENT(PlayerChecker, "Game.Scripts.Player.PlayerChecker")
public:
    // The diver inside the zone, or none.
    Player* PlayerNeaby() const { return _playerNeaby.Get(); }
    bool HasPlayer() const { return _playerNeaby.Get() != nullptr; }
    // Forgets the diver without raising an event.
    void Clear() { _playerNeaby.Reset(); }

    sq::Event<>& OnPlayerEnter() { return _onPlayerEnter; }
    sq::Event<>& OnPlayerExit() { return _onPlayerExit; }

    void OnTriggerEnter(sq::Collider& other) override;
    void OnTriggerExit(sq::Collider& other) override;

private:
    sq::Ref<Player> _playerNeaby;
    sq::Event<> _onPlayerEnter;
    sq::Event<> _onPlayerExit;
};

}  // namespace Game

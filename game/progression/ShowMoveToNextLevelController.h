#pragma once
// Shows the ride to the next island: the diver on the boat, the boat sailing off, and after
// the show time the reload with the next level.
//
// Stand-in: until the next-level ride is integrated, Show() only raises OnShow (listeners such
// as the carried stack react as for a real ride); the diver, the boat and the scene stay.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game {

class Player;
class ObjectMovement;
class BuyNextLevel;

class ShowMoveToNextLevelController {
public:
    ShowMoveToNextLevelController(float showTime, sq::Ref<Player> player,
                                  sq::Ref<ObjectMovement> boatMovement)
        : _showTime(showTime), _player(player), _boatMovement(boatMovement) {}

    void Show(BuyNextLevel* buyNextLevel);
    void EndShow() {}
    float ShowTime() const { return _showTime; }

    static sq::Event<>& OnShow();

private:
    float _showTime;
    [[maybe_unused]] sq::Ref<Player> _player;
    [[maybe_unused]] sq::Ref<ObjectMovement> _boatMovement;
};

}  // namespace Game

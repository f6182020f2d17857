#pragma once
// The ride to the next island: the diver boards the boat, the boat sails off with the camera
// behind it, and after the show time the map reloads with the next level current. Built by the
// gameplay controller; nothing is saved here (the save at the scene load stores the new level).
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

    // Boards, sails, switches the camera, schedules EndShow and raises OnShow.
    void Show(BuyNextLevel* buyNextLevel);
    // Reloads the map.
    void EndShow();
    float ShowTime() const { return _showTime; }

    // Raised by every Show (the carried stack listens).
    static sq::Event<>& OnShow();

private:
    float _showTime;
    sq::Ref<Player> _player;
    sq::Ref<ObjectMovement> _boatMovement;
};

}  // namespace Game

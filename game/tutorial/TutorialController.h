#pragma once
// Drives the authored tutorial sequences of the gameplay scene.
//
// Stand-in: until the tutorial is integrated no sequence plays; Init only remembers the diver.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Game {

class Player;

class TutorialController : public sq::Component {
    SQ_COMPONENT(TutorialController, "Game.Scripts.Tutorial.TutorialController")
public:
    // Called once by the game controller after the diver exists.
    void Init(sq::Ref<Player> player) { _player = player; }
    Player* GetPlayer() const { return _player.Get(); }

private:
    sq::Ref<Player> _player;
};

}  // namespace Game

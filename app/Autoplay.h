#pragma once
// The built-in player of --autoplay: plays level 1 the way a person would, with the keys of
// the joystick and the buttons of the windows. It walks into the lift and dives to the deepest
// open floor, swims to the nearest live mining object and lets the tool work, rides up when
// the air runs low or the stack is full, exchanges the stack, buys the next floor when the
// money reaches its price, and repeats. Each event is one line on stdout.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace Game {
class Player;
class Lift;
class TestMiningObject;
class ExchangerResources;
class HidingBuyLiftFloor;
}  // namespace Game

namespace sq::app {

struct AutoplayTotals {
    int dives = 0;
    int objectsMined = 0;
    int exchanges = 0;
    double itemsExchanged = 0;
    double moneyEarned = 0;
    int floorsBought = 0;
};

class Autoplay {
public:
    Autoplay();
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    const AutoplayTotals& Totals() const { return _totals; }
    // "autoplay: summary: ..." with the totals and the money held.
    std::string Summary() const;

private:
    enum class Goal { None, Exchange, BuyFloor, EnterLift, RideDown, Mine, Return, RideUp };

    void Step();
    void AnswerConsent();
    bool Bind();
    void Decide();
    void Hold(Vector2 axes);  // joystick axes through the arrow keys
    void Release() { Hold({0, 0}); }
    void PressWindowButton(const char* name);
    Game::TestMiningObject* NearestLiveObject(int floor) const;
    int DeepestOpenFloor() const;
    bool AirLow() const;
    bool StackFull() const;
    void Print(const std::string& line) const;

    Connection _frame;
    bool _consentAnswered = false;
    std::vector<ScopedConnection> _listeners;
    Ref<Game::Player> _player;
    Ref<Game::Lift> _lift;
    Ref<Game::ExchangerResources> _exchanger;
    Ref<Game::TestMiningObject> _target;
    std::vector<Ref<Game::TestMiningObject>> _objects;
    bool _bound = false;
    bool _keys[4] = {false, false, false, false};  // left, right, down, up
    bool _returning = false;
    int _buttonCooldown = 0;
    float _targetTime = 0;
    double _oreBefore = 0, _moneyBefore = 0;
    AutoplayTotals _totals;
};

}  // namespace sq::app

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
class BuyNextLevel;
}  // namespace Game

namespace sq::app {

struct AutoplayTotals {
    int dives = 0;
    int objectsMined = 0;
    int exchanges = 0;
    double itemsExchanged = 0;
    double moneyEarned = 0;
    int floorsBought = 0;
    int levelsMoved = 0;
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
    bool Bind();
    void Decide();
    void Hold(Vector2 axes);  // joystick axes through the arrow keys
    void Release() { Hold({0, 0}); }
    void PressWindowButton(const char* name);
    Game::TestMiningObject* NearestLiveObject(int floor) const;
    // The next island: walk onto its point once it shows and the price is held, buy, sail.
    bool GoToNextIsland();
    // After the map reloads (the ride's end) the old scene's objects are gone: bind anew.
    void RebindAfterReload();
    int DeepestOpenFloor() const;
    bool AirLow() const;
    bool StackFull() const;
    void Print(const std::string& line) const;

    Connection _frame;
    std::vector<ScopedConnection> _listeners;
    Ref<Game::Player> _player;
    Ref<Game::Lift> _lift;
    Ref<Game::ExchangerResources> _exchanger;
    Ref<Game::TestMiningObject> _target;
    Ref<Game::BuyNextLevel> _nextIsland;
    bool _sailing = false;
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

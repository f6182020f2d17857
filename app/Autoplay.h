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
class WellDonePanel;
class BuyUpgradesBuilding;
class Building;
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
    int deepestFloor = 0;        // the deepest lift floor reached
    int deepestMinedFloor = -1;  // the deepest floor an object was mined on, -1 before any
    int upgradesBought = 0;
    bool shopBuilt = false;
    bool shopSeenUnbuilt = false;  // so a shop built in an earlier run is not reported as built now
    int tutorialMessagesClosed = 0;
};

// What the upgrades changed: dive length (from leaving the island to coming back; the mean
// of the first and of the last five dives), the tank and the instrument's damage per hit.
struct AutoplayUpgradeStats {
    std::vector<float> diveSeconds;
    float firstAir = 0, lastAir = 0;
    float firstDamage = 0, lastDamage = 0;
    float FirstDivesMean() const;
    float LastDivesMean() const;
};

class Autoplay {
public:
    Autoplay();
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    const AutoplayTotals& Totals() const { return _totals; }
    // True on a frame under water with the carried stack shown and a "+N" row of the counter
    // fully faded in: the moment a screenshot of the autoplay is taken.
    bool ShowsLoadUnderWater() const;
    const AutoplayUpgradeStats& UpgradeStats() const { return _upgradeStats; }
    // "autoplay: summary: ..." with the totals, the money held, the deepest floor reached and
    // the saved play time.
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
    // True while the well-done panel is up; presses its button once it has been read.
    bool CloseWellDonePanel();
    Game::TestMiningObject* NearestLiveObject(int floor) const;
    // The next island: walk onto its point once it shows and the price is held, buy, sail.
    bool GoToNextIsland();
    // After the map reloads (the ride's end) the old scene's objects are gone: bind anew.
    void RebindAfterReload();
    bool NextIslandWaitsOnFloors() const;
    // The deepest unlocked floor that a full tank can dive to and back from.
    int DeepestOpenFloor() const;
    bool Breathable(int floor) const;
    bool AirLow() const;
    bool StackFull() const;
    void Print(const std::string& line) const;
    // The upgrade shop: builds it once the money covers what is left of its price, then buys
    // the cheapest affordable upgrade level, keeping the next floor's price in hand.
    void BindShop();
    bool ShopGoal(Vector3& where);
    std::string UpgradeSummary() const;
    // The tutorial: reads each message for a moment and closes it (true while one shows, so
    // nothing else is pressed meanwhile), mines the object an end-of-mining step marks, and
    // prints each sequence the save records as completed.
    bool TutorialStep();
    Game::TestMiningObject* TutorialMiningTarget(int floor) const;
    void PrintCompletedTutorials();

    Connection _frame;
    bool _consentAnswered = false;
    std::vector<ScopedConnection> _listeners;
    Ref<Game::Player> _player;
    Ref<Game::Lift> _lift;
    Ref<Game::ExchangerResources> _exchanger;
    Ref<Game::WellDonePanel> _wellDone;
    int _wellDoneShownFrames = 0;
    Ref<Game::BuyUpgradesBuilding> _shop;
    float _diveStart = 0;
    AutoplayUpgradeStats _upgradeStats;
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
    float _messageShownFor = 0;
    size_t _tutorialsCompleted = size_t(-1);  // the names saved before this run are not printed
};

}  // namespace sq::app

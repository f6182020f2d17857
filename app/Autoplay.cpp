/*
 * Plays the game unattended: at the end of each frame it looks at the scene, picks one thing to do
 * and does it through arrow keys and button presses. Step drives it: it binds to the scene's
 * objects, retrying until they exist, keeps the totals, lets tutorial messages go first and then
 * hands over to Decide. Decide chooses afresh from positions and inventory, helped by a remembered
 * target, a latched return flag and a button cooldown shared by the lift, shop and purchase
 * windows. Game events feed the counters. A scene reload drops the bindings so that Step can bind
 * again, while the totals carry on.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/loading/GDPRWindowUI.h"
#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/economy/BuildingPlace.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/MovingStackItems.h"
#include "game/economy/ResourceCounter.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/level/HidingBuyLiftFloor.h"
#include "game/level/LevelContainer.h"
#include "game/level/LevelData.h"
#include "game/level/Lift.h"
#include "game/level/LiftController.h"
#include "game/level/LiftData.h"
#include "game/level/LiftWindow.h"
#include "game/level/WellDonePanel.h"
#include "game/mining/MiningObjectChecker.h"
#include "game/mining/PlayerToolController.h"
#include "game/mining/TestMiningObject.h"
#include "game/player/DivingAirTank.h"
#include "game/player/DivingDepthGauge.h"
#include "game/player/Player.h"
#include "game/progression/BuyNextLevel.h"
#include "game/progression/BuyNextLevelWindow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialSequence.h"
#include "game/tutorial/TutorialStepKinds.h"
#include "game/tutorial/UITutorialControler.h"
#include "game/tutorial/UITutorialWindow.h"
#include "game/upgrades/BuyUpgradePlace.h"
#include "game/upgrades/BuyUpgradesBuilding.h"
#include "game/upgrades/UpgradeCell.h"
#include "game/upgrades/UpgradeInfo.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradePlaceWindow.h"

namespace sq::app {

namespace {

// Inventory ids. Step watches both counts from frame to frame to recognise an exchange, so they
// must match the ids the game stores its items under.
constexpr const char* kOre = "MiningItem";
constexpr const char* kMoney = "Money";
constexpr double kFullStack = 90;      // what a person would call a full load
constexpr float kGiveUpOnTarget = 20;  // seconds before another object is tried
constexpr float kFloorStep = 10;       // metres between lift stops in the shipped levels
constexpr float kSwimSeconds = 3;      // the shortest dive worth making: to a rock and back

using Motion = Game::Player::PlayerMotionStateType;

// Null while there is no game or lift controller. Bind refuses to finish without one, but callers
// still check, because it is looked up anew on each call.
Game::LiftController* Lifts() {
    Game::GameController* gc = Game::GameController::Instance();
    return gc ? gc->GetLiftController() : nullptr;
}

// The floor a stop or an object belongs to, from its height.
int FloorOf(float y) {
    // Depth is negative y, rounded to the nearest stop: y = -23 gives 2.3 and floor 2, y = -26
    // gives floor 3. An object may therefore sit up to about 5 m above or below its stop and still
    // count as on that floor.
    return int(std::lround(-y / kFloorStep));
}

}  // namespace

Autoplay::Autoplay() {
    // The callback holds a bare this pointer, which is why the class cannot be copied and the
    // destructor has to disconnect it.
    _frame = Engine::OnPhase(FramePhase::EndOfFrame, [this] { Step(); });
}

Autoplay::~Autoplay() {
    // Disconnect first, so that no further Step can press keys again after Release has let them
    // go.
    _frame.Disconnect();
    Release();
}

// Each event carries its game time, so a run cut short can be held to what it did by when.
void Autoplay::Print(const std::string& line) const {
    std::printf("autoplay: %s (at %.2f s)\n", line.c_str(), sq::Time::timeAsDouble());
    // Flushed line by line, because stdout is buffered in blocks when it goes to a file or pipe
    // and a run that is killed would lose its last events.
    std::fflush(stdout);
}

std::string Autoplay::Summary() const {
    char line[400];
    const double played =
        SaveManagerPackage::GameStateManager::GameState().StatisticState.TotalTimeInGameInSeconds;
    // snprintf cuts the line off at the buffer size rather than overrunning it, so longer wording
    // here needs a larger buffer. The upgrade part is appended as a string and does not count
    // against it.
    std::snprintf(line, sizeof line,
                  "autoplay: summary: %d dives, %d objects mined, %d exchanges (%.0f items for %.0f money), "
                  "%d floors bought, %d islands reached, money %.0f, deepest floor %d (mined on %d), "
                  "play time %.0f s, game time %.0f s",
                  _totals.dives, _totals.objectsMined, _totals.exchanges, _totals.itemsExchanged,
                  _totals.moneyEarned, _totals.floorsBought, _totals.levelsMoved,
                  Game::InventoryManager::GetItemCount(kMoney), _totals.deepestFloor,
                  _totals.deepestMinedFloor, played, Time::unscaledTimeAsDouble());
    return line + UpgradeSummary();
}

// Each condition must hold on the same frame. The alpha test rejects frames where the counter row
// is still fading in or already fading out.
bool Autoplay::ShowsLoadUnderWater() const {
    const Game::Player* player = _player.Get();
    if (!player || player->MotionState() != Motion::InWater) return false;
    auto* stack = Engine::FindObjectOfType<Game::MovingStackItems>();
    auto* counter = player->GetResourceCounter();
    const sq::CanvasGroup* group = counter ? counter->gameObject().GetComponent<sq::CanvasGroup>() : nullptr;
    return stack && stack->CurrentNumberVisibleResources() > 0 && counter &&
           !counter->GetItemCounterDatas().empty() && group && group->GetAlpha() > 0.95f;
}

bool Autoplay::Bind() {
    auto* player = Engine::FindObjectOfType<Game::Player>();
    auto* lift = Engine::FindObjectOfType<Game::Lift>();
    // This is the one way to fail, and it comes before anything is stored or connected. Step can
    // therefore call Bind every frame without piling up listeners.
    if (!player || !lift || !player->IsInitialized() || !Lifts()) return false;
    _player = player;
    _lift = lift;
    _exchanger = Engine::FindObjectOfType<Game::ExchangerResources>();
    _wellDone = Engine::FindObjectOfType<Game::WellDonePanel>();
    // The objects are collected once per scene. NearestLiveObject searches this list, so an object
    // created after binding would not be found.
    for (auto* o : Engine::FindObjectsOfType<Game::TestMiningObject>()) {
        _objects.emplace_back(o);
        // The captured object is the one whose own event is being connected, and the connection is
        // kept in _listeners so that a reload can drop it.
        _listeners.emplace_back(o->OnEndMining().Connect([this, o](Game::IMining&) {
            ++_totals.objectsMined;
            _totals.deepestMinedFloor =
                std::max(_totals.deepestMinedFloor, FloorOf(o->transform().position().y));
            Print("object mined: " + o->gameObject().name() + " on floor " +
                  std::to_string(FloorOf(o->transform().position().y)));
        }));
    }
    _listeners.emplace_back(Game::GameController::OnStartDiving().Connect([this] {
        ++_totals.dives;
        Print("dive started (dive " + std::to_string(_totals.dives) + ")");
    }));
    BindShop();
    // Start from what is already held. With the initial zeros, or the counts from before a reload,
    // the first comparison in Step would work on a false difference.
    _oreBefore = Game::InventoryManager::GetItemCount(kOre);
    _moneyBefore = Game::InventoryManager::GetItemCount(kMoney);
    // The variable is read here once per binding for the lift messages, while Decide reads it on
    // each pass under water.
    if (std::getenv("SQ_AUTOPLAY_DEBUG")) {
        _listeners.emplace_back(Game::Lift::OnStartMoving().Connect([this] {
            Vector3 p = _player->WorldPosition();
            std::printf(
                "dbg lift start from %d, diver %.1f %.1f parent %s\n", _lift->CurrentFloorIndex(), p.x, p.y,
                _player->transform().parent() ? _player->transform().parent()->gameObject().name().c_str()
                                              : "-");
        }));
        _listeners.emplace_back(Game::Lift::OnEndMoving().Connect([this] {
            Vector3 p = _player->WorldPosition();
            std::printf("dbg lift end at %d, diver %.1f %.1f\n", _lift->CurrentFloorIndex(), p.x, p.y);
        }));
    }
    return true;
}

// The consent window of the loading scene is confirmed the way a player does: a tap on its
// button.
void Autoplay::AnswerConsent() {
    auto* window = Engine::FindObjectOfType<ZUV::Utility::GDPRWindowUI>();
    if (!window || !window->IsShown() || !window->okButton || _consentAnswered) return;
    // Set before the press and not cleared by a rebind, so the button is pressed at most once per
    // run even if the window stays up for some frames.
    _consentAnswered = true;
    Print("consent window answered");
    window->okButton->Press();
}

void Autoplay::Step() {
    // Has to come before the _player test below: that test would return on a dead player each
    // frame, and the new scene would not be bound.
    RebindAfterReload();
    if (!_bound) {
        AnswerConsent();
        _bound = Bind();
        if (!_bound) return;
    }
    // RebindAfterReload looks at the player alone, so a lift that has gone while the player lives
    // ends up here, with the keys let go.
    if (!_player || !_lift) return Release();
    // The cooldown is counted in frames, not seconds. It goes down before any decision, so a value
    // of 30 blocks the next 29 passes and allows a press on the 30th.
    if (_buttonCooldown > 0) --_buttonCooldown;
    _totals.deepestFloor = std::max(_totals.deepestFloor, _lift->CurrentFloorIndex());
    _targetTime += Time::deltaTime();
    // An exchange is the frame the stack went down while the money went up.
    const double ore = Game::InventoryManager::GetItemCount(kOre),
                 money = Game::InventoryManager::GetItemCount(kMoney);
    // Both changes are needed: mining raises the ore alone and a purchase lowers the money alone.
    // Going from 12 ore and 50 money to 0 ore and 74 money counts as 12 items for 24 money.
    if (ore < _oreBefore && money > _moneyBefore) {
        ++_totals.exchanges;
        _totals.itemsExchanged += _oreBefore - ore;
        _totals.moneyEarned += money - _moneyBefore;
        Print("items exchanged: " + std::to_string(int(_oreBefore - ore)) + " for " +
              std::to_string(int(money - _moneyBefore)) + " money");
    }
    _oreBefore = ore;
    _moneyBefore = money;
    // While a message shows, the keys are released and Decide is skipped, so the diver stands
    // still instead of walking on behind the window.
    if (TutorialStep()) return Release();
    Decide();
}

// Locked or emptied floors are passed over, but the first floor that is not breathable ends the
// search. Returns 0 when no floor qualifies, which makes Decide head up once nothing is left to
// mine where the lift stands.
int Autoplay::DeepestOpenFloor() const {
    Game::LiftController* lifts = Lifts();
    int deepest = 0;
    // A floor mined bare is not worth the ride: riding to it, finding nothing and heading up
    // would send the cabin back and forth between it and the floor above.
    for (int i = 1; lifts && i < lifts->FloorCount() && Breathable(i); ++i)
        if (lifts->IsFloorUnlocked(i) && NearestLiveObject(i)) deepest = i;
    return deepest;
}

// Without a tank to ask, only floor 1 and above count as reachable.
bool Autoplay::Breathable(int floor) const {
    Game::GameController* gc = Game::GameController::Instance();
    Game::DivingAirTank* tank = gc ? gc->GetDivingAirTank() : nullptr;
    if (!tank) return floor <= 1;
    // A full tank must last a short swim there and back plus the rides, at that floor's drain.
    const float seconds = kSwimSeconds + 2.5f * float(floor) + 2;
    // Need grows faster than depth, because both the time and the drain rise with the floor. Floor
    // 1 takes 7.5 s and needs 7.5 * 1 * 1.3 = 9.75 of capacity; floor 2 takes 10 s and needs 26;
    // floor 3 takes 12.5 s and needs 48.75.
    return tank->MaxCapacity() >= seconds * float(floor) * 1.3f;
}

// Returns null when the floor has nothing left to mine. The player is used unchecked, so call it
// only after Step has seen that the player is alive.
Game::TestMiningObject* Autoplay::NearestLiveObject(int floor) const {
    Game::TestMiningObject* best = nullptr;
    float bestDistance = 1e9f;
    Vector3 at = _player->WorldPosition();
    for (const auto& ref : _objects) {
        Game::TestMiningObject* o = ref.Get();
        if (!o || !o->gameObject().activeInHierarchy() || !o->CanMining()) continue;
        if (FloorOf(o->transform().position().y) != floor) continue;
        float d = Vector3::Distance(at, o->WorldPosition());
        if (d < bestDistance) bestDistance = d, best = o;
    }
    return best;
}

bool Autoplay::AirLow() const {
    Game::GameController* gc = Game::GameController::Instance();
    Game::DivingAirTank* tank = gc ? gc->GetDivingAirTank() : nullptr;
    if (!tank) return false;
    // At least 1, since a floor of 0 would make the needed air zero and the tank would not count
    // as low.
    int floor = std::max(1, tank->GetCurrentFloor());
    // Air for the swim back and the rides up, with a margin, at this floor's drain.
    Vector3 at = _player->WorldPosition(), lift = _lift->transform().position();
    // The sideways and vertical distances are added rather than taken as a straight line, which
    // errs towards turning back early. At floor 2, 7 m to the side and 3.5 m below the lift: 2 + 1
    // + 5 + 2 = 10 s, so the diver turns back under 10 * 2 * 1.3 = 26.
    float seconds = std::fabs(at.x - lift.x) / 3.5f + std::fabs(at.y - lift.y) / 3.5f + 2.5f * floor + 2;
    // No progress left counts as an empty tank, and that is low at any distance because the
    // estimate is at least 4.5 s.
    float capacity = tank->GetProgress() > 0 ? tank->CurrentCapacity() : 0;
    return capacity < seconds * floor * 1.3f;
}

bool Autoplay::StackFull() const {
    return Game::InventoryManager::GetItemCount(kOre) >= kFullStack;
}

// The keys stay down until a later call changes them, so each path through Decide must either
// steer or call Release.
void Autoplay::Hold(Vector2 axes) {
    const KeyCode keys[4] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::UpArrow};
    // Callers pass offsets in metres, not unit vectors, so an axis within 0.2 m of the goal is
    // left alone. With both axes inside that band the distance is at most about 0.28 m, so a stop
    // radius must be larger than that or the diver could halt just outside it with no key held.
    const bool want[4] = {axes.x<-0.2f, axes.x> 0.2f, axes.y<-0.2f, axes.y> 0.2f};
    for (int i = 0; i < 4; ++i) {
        // Only changes are fed to Input, so a key held over many frames produces one press and one
        // release.
        if (want[i] == _keys[i]) continue;
        Input::FeedKey(keys[i], want[i]);
        _keys[i] = want[i];
    }
}

// The lift window may not be there yet; then no cooldown starts and the next frame tries again.
void Autoplay::PressWindowButton(const char* name) {
    if (_buttonCooldown > 0) return;
    Game::LiftWindow* window = _lift->GetLiftWindow();
    if (!window) return;
    Transform* t = window->transform().Find(name);
    Button* button = t ? t->gameObject().GetComponent<Button>() : nullptr;
    if (button && t->gameObject().activeInHierarchy()) button->Press();
    // Starts the wait even when the button was missing or hidden, so a failed attempt is also
    // repeated only after the cooldown.
    _buttonCooldown = 30;
}

// True means the panel has taken this frame and Decide must do nothing else. The frame count goes
// back to zero whenever the panel is hidden, so each showing gets its full reading time.
bool Autoplay::CloseWellDonePanel() {
    Game::WellDonePanel* panel = _wellDone.Get();
    if (!panel || !panel->IsShown()) {
        _wellDoneShownFrames = 0;
        return false;
    }
    // Read it first, as a person would, then press its button.
    Release();
    // The first 44 frames only wait; the press can come from the 45th on, once the shared cooldown
    // has run out too.
    if (++_wellDoneShownFrames < 45) return true;
    Transform* t = panel->transform().Find("Panel/Ok");
    Button* ok = t ? t->gameObject().GetComponent<Button>() : nullptr;
    if (ok && _buttonCooldown == 0) {
        ok->Press();
        _buttonCooldown = 30;
    }
    return true;
}

// The tests run in order of priority and the first goal that applies returns, so moving a block
// changes what the player prefers. One pass steers towards one goal at most.
void Autoplay::Decide() {
    Game::Player* player = _player.Get();
    Game::Lift* lift = _lift.Get();
    // Nothing is steered while the lift moves or gets ready or the diver sinks, as a held key
    // could carry the diver out of the cabin.
    if (lift->IsMoving() || lift->IsPrepare() || player->IsSinking()) return Release();
    if (CloseWellDonePanel()) return;

    Vector3 at = player->WorldPosition();
    Vector3 cabin = lift->transform().position();
    const int liftFloor = lift->CurrentFloorIndex();
    // The box is wider than the stopping distances: walkTo ends within 0.4 m of the cabin, and
    // swimTo aims 0.6 m above its origin with 0.3 m of slack. Tightening it below those would
    // leave the diver stopped but not counted as inside.
    const bool inCabin = std::fabs(at.x - cabin.x) < 0.9f && std::fabs(at.z - cabin.z) < 0.9f &&
                         std::fabs(at.y - cabin.y) < 1.5f;
    // On land the vertical joystick axis moves along z, and height is ignored.
    auto walkTo = [&](Vector3 p) {
        Vector2 d{p.x - at.x, p.z - at.z};
        Hold(d.magnitude() < 0.4f ? Vector2{0, 0} : d);
    };
    // Under water the same axis moves along y. The stop distance is a parameter because the cabin
    // needs a close approach and a rock only tool range.
    auto swimTo = [&](Vector3 p, float stopAt) {
        Vector2 d{p.x - at.x, p.y - at.y};
        Hold(d.magnitude() < stopAt ? Vector2{0, 0} : d);
    };

    if (player->MotionState() == Motion::InGround) {
        // Being back on the island ends the trip up; on the next dive the diver may mine again.
        _returning = false;
        double ore = Game::InventoryManager::GetItemCount(kOre);
        if (ore > 0 && _exchanger) return walkTo(_exchanger->transform().position());
        // ShopGoal may also press the buy button on its way, so it must be called only when no ore
        // is waiting to be exchanged.
        if (Vector3 shopAt; ShopGoal(shopAt)) return walkTo(shopAt);
        Game::BuyLiftFloorData next;
        Game::LiftController* lifts = Lifts();
        // A floor too deep to breathe on is bought only if the next island depends on it;
        // otherwise the money is kept for upgrades or other goals.
        if (lifts && lifts->TryGetLockFloorData(next) && Game::InventoryManager::HasEnough(next.Cost) &&
            (Breathable(next.Index) || NextIslandWaitsOnFloors())) {
            Game::HidingBuyLiftFloor* point =
                lifts->GetLiftData().FloorDatas[next.Index].HidingBuyLiftFloor.Get();
            if (point && point->gameObject().activeInHierarchy()) {
                walkTo(point->transform().position());
                // The diver keeps walking to the point while its window is open, and the cooldown
                // spaces out the presses.
                if (Game::BuyLiftFloorWindow* window = point->GetWindow(); window && _buttonCooldown == 0) {
                    Transform* t = window->transform().Find("BuyView/Buy");
                    if (Button* b = t ? t->gameObject().GetComponent<Button>() : nullptr) b->Press();
                    _buttonCooldown = 30;
                    // The press alone proves nothing, so the purchase is counted only if the floor
                    // is unlocked right after it.
                    if (lifts->IsFloorUnlocked(next.Index)) {
                        ++_totals.floorsBought;
                        Print("floor bought: " + std::to_string(next.Index) + " for " +
                              std::to_string(int(next.Cost.Count)) + " money");
                    }
                }
                return;
            }
        }
        if (GoToNextIsland()) return;
        // Into the lift and down.
        if (!inCabin) return walkTo(cabin);
        Release();
        // With the cabin anywhere but at the top stop, the diver just waits inside with the keys
        // released.
        if (liftFloor == 0) PressWindowButton("Down");
        return;
    }
    if (player->MotionState() != Motion::InWater) return Release();

    // Worked out anew each frame, so mining the last object of a floor changes the destination at
    // once.
    const int want = DeepestOpenFloor();
    if (std::getenv("SQ_AUTOPLAY_DEBUG")) {
        Game::DivingAirTank* tank = Game::GameController::Instance()->GetDivingAirTank();
        auto* reach = player->gameObject().GetComponentInChildren<Game::MiningObjectChecker>();
        auto* tc = player->GetPlayerToolController();
        std::printf("dbg near %d canuse %d dmg %.1f ore %.1f ",
                    reach ? int(reach->MiningObjects().size()) : -1, tc ? int(tc->CanUseTools()) : -1,
                    tc ? tc->GetDamage() : -1.f, Game::InventoryManager::GetItemCount(kOre));
        std::printf("dbg floor %d want %d air %.2f/%.2f low %d full %d at %.1f %.1f %.1f target %s\n",
                    liftFloor, want, tank->CurrentCapacity(), tank->MaxCapacity(), AirLow(), StackFull(),
                    at.x, at.y, at.z, _target ? _target->gameObject().name().c_str() : "-");
    }
    // Once on the way up, all the way to the island.
    if (AirLow() || StackFull()) _returning = true;
    // The flag is latched because AirLow depends on the distance to the lift: as the diver swims
    // closer the estimate drops, the air would look sufficient again and the diver would turn
    // round. It is cleared on land or by a reload.
    const bool goUp = _returning;
    Game::TestMiningObject* target = _target.Get();
    // A target left over from another stop is dropped, so the diver does not swim between floors
    // instead of taking the lift.
    if (target && FloorOf(target->transform().position().y) != liftFloor) target = nullptr;
    // A new object is picked when there is none, when the old one is mined out, or after 20 s on
    // the same one. Step advances _targetTime and each pick sets it back to zero.
    if (!goUp && (!target || !target->CanMining() || _targetTime > kGiveUpOnTarget)) {
        bool stale = target && _targetTime > kGiveUpOnTarget;
        target = NearestLiveObject(liftFloor);
        if (stale && target == _target.Get()) target = nullptr;  // stuck: ride on instead
        _target = target;
        _targetTime = 0;
    }
    // The rock a tutorial step marks is mined first, wherever the best floor is.
    Game::TestMiningObject* marked = goUp ? nullptr : TutorialMiningTarget(liftFloor);
    // Placed after the timeout check on purpose: a marked rock is kept as the target even when the
    // time on it has run out.
    if (marked) target = marked, _target = marked;
    if (!goUp && liftFloor < want && !marked) {
        // The deepest open floor pays best: ride on down to it before mining.
        if (!inCabin) return swimTo(cabin + Vector3{0, 0.6f, 0}, 0.3f);
        Release();
        return PressWindowButton("Down");
    }
    // Stops 1.2 m short and stays there; no button is pressed for mining.
    if (!goUp && target) return swimTo(target->WorldPosition(), 1.2f);
    // Back to the lift and up.
    if (!inCabin) return swimTo(cabin + Vector3{0, 0.6f, 0}, 0.3f);
    Release();
    PressWindowButton("Up");
}

// The next island opens once every floor is bought, so on an island with one after it every
// floor is worth buying, breathable or not.
bool Autoplay::NextIslandWaitsOnFloors() const {
    // Asked only when the floor is not breathable, since the caller tests Breathable first. No
    // point, no next level or no state for it all mean that nothing waits.
    auto* point = Engine::FindObjectOfType<Game::BuyNextLevel>();
    return point && point->NextLevelData() && point->NextLevelState() &&
           !point->NextLevelState()->IsPurchased;
}

// Acts only when a bound scene has lost its player, so it costs nothing on ordinary frames. The
// totals and upgrade figures are left alone because they cover the whole run.
void Autoplay::RebindAfterReload() {
    if (!_bound || _player) return;
    _bound = false;
    _objects.clear();
    // Dropping the scoped connections matters for events that belong to no single object, such as
    // OnStartDiving: Bind connects them again, and a leftover listener would count each dive
    // twice.
    _listeners.clear();
    // Bind does not fill these two, so they are reset here; _nextIsland is looked up again by
    // GoToNextIsland.
    _target.Reset();
    _nextIsland.Reset();
    _returning = false;
    for (bool& key : _keys)
        key = false;
    // Counts an island only when GoToNextIsland saw the boat set off, so a reload for another
    // reason is not taken for a move.
    if (_sailing) {
        _sailing = false;
        ++_totals.levelsMoved;
        Print("island reached: " + Game::GameController::GetCurrentLevelId());
    }
}

// True means this frame is used up by the trip to the point or its window; false lets Decide go on
// to the lift.
bool Autoplay::GoToNextIsland() {
    if (!_nextIsland) _nextIsland = Engine::FindObjectOfType<Game::BuyNextLevel>();
    Game::BuyNextLevel* point = _nextIsland.Get();
    Game::LevelData* next = point ? point->NextLevelData() : nullptr;
    sq::GameObject* shown = point ? point->GetNextLevelObject() : nullptr;
    if (!next || !point->NextLevelState() || point->IsMoving() || !shown || !shown->activeInHierarchy())
        return false;
    // An island already paid for, perhaps in an earlier run, skips the price test and needs only
    // the move.
    const bool bought = point->NextLevelState()->IsPurchased;
    if (!bought && !Game::InventoryManager::HasEnough(next->Cost)) return false;
    Game::BuyNextLevelWindow* window = point->GetWindow();
    // No window yet means the diver has not reached the point, so keep walking; once it is there,
    // stand still and use its buttons.
    if (!window) {
        Vector3 at = _player->WorldPosition(), to = point->transform().position();
        Vector2 d{to.x - at.x, to.z - at.z};
        Hold(d.magnitude() < 0.3f ? Vector2{0, 0} : d);
        return true;
    }
    Release();
    if (_buttonCooldown > 0) return true;
    // Set before the button is looked up, so a button that is not active yet is also tried again
    // only after the wait.
    _buttonCooldown = 30;
    // One window serves both stages. Buying and sailing are thus two presses on separate passes,
    // at least a cooldown apart.
    const bool forSale = window->CurrentView() == Game::BuyNextLevelWindow::View::ForSale;
    Transform* t = window->transform().Find(forSale ? "BuyView/Buy" : "MoveView/Move");
    Button* b = t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<Button>() : nullptr;
    if (!b) return true;
    b->Press();
    if (forSale && point->NextLevelState()->IsPurchased)
        Print("island bought: " + next->Id + " for " + std::to_string(int(next->Cost.Count)) + " money");
    if (!forSale && point->IsMoving()) {
        // Remembered across the scene change, where RebindAfterReload turns it into a reached
        // island.
        _sailing = true;
        Print("boat ride to " + next->Id);
    }
    return true;
}

}  // namespace sq::app

namespace sq::app {

namespace {

// The floor to keep money for, if one is still locked.
double NextIslandPrice();

// Falls back to the island's price when no floor is locked, and to 0 when there is no island to
// buy either, so that upgrades may then use all the money.
double NextFloorPrice() {
    Game::BuyLiftFloorData next;
    Game::LiftController* lifts = Lifts();
    return lifts && lifts->TryGetLockFloorData(next) ? next.Cost.Count : NextIslandPrice();
}

// With every floor open, the next island is what the money is kept for.
double NextIslandPrice() {
    auto* point = Engine::FindObjectOfType<Game::BuyNextLevel>();
    const Game::LevelData* next = point ? point->NextLevelData() : nullptr;
    const bool forSale = next && point->NextLevelState() && !point->NextLevelState()->IsPurchased;
    return forSale ? next->Cost.Count : 0.0;
}

}  // namespace

float AutoplayUpgradeStats::FirstDivesMean() const {
    // Fewer than five dives are averaged over as many as there are, and none gives 0 instead of a
    // division by zero. With 7 dives this takes the 1st to 5th and LastDivesMean the 3rd to 7th,
    // so the two overlap until there are ten.
    const size_t n = std::min<size_t>(5, diveSeconds.size());
    float sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += diveSeconds[i];
    return n ? sum / float(n) : 0.0f;
}

float AutoplayUpgradeStats::LastDivesMean() const {
    const size_t n = std::min<size_t>(5, diveSeconds.size());
    float sum = 0;
    // The unsigned subtraction cannot wrap, since n is at most the size.
    for (size_t i = diveSeconds.size() - n; i < diveSeconds.size(); ++i)
        sum += diveSeconds[i];
    return n ? sum / float(n) : 0.0f;
}

// Called from Bind, so its listeners live in the same list and are dropped and reconnected with
// the rest.
void Autoplay::BindShop() {
    _shop = Engine::FindObjectOfType<Game::BuyUpgradesBuilding>();
    _listeners.emplace_back(Game::GameController::OnStartDiving().Connect([this] {
        _diveStart = Time::time();
        Game::GameController* gc = Game::GameController::Instance();
        Game::DivingAirTank* tank = gc ? gc->GetDivingAirTank() : nullptr;
        Game::PlayerToolController* tools = _player ? _player->GetPlayerToolController() : nullptr;
        const float air = tank ? tank->MaxCapacity() : 0, damage = tools ? tools->GetDamage() : 0;
        // No finished dive yet means this is the starting equipment. The last values are
        // overwritten at each start, so they end up as those of the latest dive.
        if (_upgradeStats.diveSeconds.empty())
            _upgradeStats.firstAir = air, _upgradeStats.firstDamage = damage;
        _upgradeStats.lastAir = air, _upgradeStats.lastDamage = damage;
    }));
    _listeners.emplace_back(Game::GameController::OnEndDiving().Connect(
        [this] { _upgradeStats.diveSeconds.push_back(Time::time() - _diveStart); }));
}

// Returns true with a place to walk to, or false with the argument untouched. While the shop is
// unbuilt it leads to the building site, afterwards to an upgrade pad.
bool Autoplay::ShopGoal(Vector3& where) {
    Game::BuyUpgradesBuilding* shop = _shop.Get();
    if (!shop) return false;
    const double money = Game::InventoryManager::GetItemCount(kMoney);
    if (shop->Status() != Game::Building::BuildingStatus::Build) {
        _totals.shopSeenUnbuilt = true;
        Game::BuildingPlace* place = shop->GetBuildingPlace();
        if (!place || !place->gameObject().activeInHierarchy()) return false;
        // Once on the place, stay until it is paid; go there only when the money covers it.
        if (!place->IsStartBuild() && money < place->LeftItemsToBuild()) return false;
        where = place->transform().position();
        return true;
    }
    // Runs once per run. The flag is set even for a shop that stood from the start, but the line
    // is printed only if this run saw it unbuilt.
    if (!_totals.shopBuilt) {
        _totals.shopBuilt = true;
        if (_totals.shopSeenUnbuilt)
            Print("shop built at " + std::to_string(int(Time::unscaledTimeAsDouble())) + " s");
    }
    // The cheapest level the money buys with the next floor's price kept.
    Game::BuyUpgradePlace* best = nullptr;
    double bestPrice = 0;
    for (const auto& ref : shop->Places()) {
        Game::BuyUpgradePlace* pad = ref.Get();
        Game::UpgradeInfo* info = nullptr;
        // Pads know only their upgrade type, so the matching info is searched for by that type.
        for (Game::UpgradeInfo* i : Game::UpgradeManager::GetAllInfos())
            if (pad && i->Type() == pad->GetUpgradeAssetType()) info = i;
        const Game::UpgradeData* next = info ? info->TryGetNextData() : nullptr;
        // What remains must still cover the next floor. With 150 money and a floor at 100, an
        // upgrade for 40 leaves 110 and qualifies, while one for 60 leaves 90 and is skipped. An
        // upgrade with no further level gives no data and drops out here.
        if (!next || money - next->Cost.Count < NextFloorPrice()) continue;
        // The strict comparison keeps the first pad when two prices are equal, so the goal does
        // not jump between them.
        if (!best || next->Cost.Count < bestPrice) best = pad, bestPrice = next->Cost.Count;
    }
    if (!best) return false;
    where = best->transform().position();
    Game::UpgradePlaceWindow* window = best->GetWindow();
    Game::UpgradeCell* cell = window && window->gameObject().activeInHierarchy() ? window->Cell() : nullptr;
    if (cell && cell->BuyButton() && _buttonCooldown == 0) {
        const Game::UpgradeInfo* info = cell->Data() ? cell->Data()->Info : nullptr;
        // The level is read before and after the press, because a rise is the proof that the
        // purchase went through.
        const int before = Game::UpgradeInfoExtensions::TryGetLevel(info);
        cell->BuyButton()->Press();
        _buttonCooldown = 30;
        if (Game::UpgradeInfoExtensions::TryGetLevel(info) > before) {
            ++_totals.upgradesBought;
            Print("upgrade bought: " + info->GetUpgradeAsset()->Id + " level " + std::to_string(before + 1) +
                  " for " + std::to_string(int(bestPrice)) + " money at " +
                  std::to_string(int(Time::unscaledTimeAsDouble())) + " s");
        }
    }
    // Also true when nothing was bought this frame, so Decide keeps walking to the pad until its
    // window opens.
    return true;
}

std::string Autoplay::UpgradeSummary() const {
    const AutoplayUpgradeStats& s = _upgradeStats;
    char line[320];
    // Begins with a comma because Summary appends it to its own line.
    std::snprintf(line, sizeof line,
                  ", shop %s, %d upgrades bought; dives %.0f s -> %.0f s (first and last five) (air %.0f -> "
                  "%.0f), hits %.1f -> %.1f",
                  _totals.shopBuilt ? "built" : "not built", _totals.upgradesBought, s.FirstDivesMean(),
                  s.LastDivesMean(), s.firstAir, s.lastAir, s.firstDamage, s.lastDamage);
    return line;
}

}  // namespace sq::app

namespace sq::app {

namespace {

constexpr float kReadMessageSeconds = 1.0f;  // a person reads before tapping OK

Tutorial::TutorialController* Tutorials() {
    // Never makes a controller: between scenes there is none to ask.
    Game::GameController* gc = Game::GameController::IsAwake() ? Game::GameController::Instance() : nullptr;
    return gc ? gc->GetTutorialController() : nullptr;
}

}  // namespace

// True means a message is on screen and holds up everything else for this frame. It runs before
// Decide in each bound frame, so completed tutorials are noticed even when no message shows.
bool Autoplay::TutorialStep() {
    PrintCompletedTutorials();
    Tutorial::UITutorialControler* messages = Tutorial::UITutorialControler::Instance();
    Tutorial::UITutorialWindow* window = messages ? messages->Window() : nullptr;
    if (!window || !window->IsShowing() || !window->gameObject().activeInHierarchy()) {
        // Zero marks that no message is being timed, so the next one is logged and read from the
        // start.
        _messageShownFor = 0;
        return false;
    }
    if (_messageShownFor == 0) {
        // By the step's name: the text is in the player's language, the log line is not.
        Tutorial::TutorialController* tutorials = Tutorials();
        Tutorial::TutorialSequence* sequence = tutorials ? tutorials->CurrentSequence() : nullptr;
        Tutorial::TutorialStep* step = sequence ? sequence->CurrentStep() : nullptr;
        Print("tutorial message: " + (step ? step->Name() : std::string("(none)")));
    }
    _messageShownFor += Time::deltaTime();
    if (_messageShownFor < kReadMessageSeconds) return true;
    if (Button* ok = window->CloseButton()) ok->Press();
    ++_totals.tutorialMessagesClosed;
    _messageShownFor = 0;
    // Checked again after the press so that a sequence completed by closing the message is printed
    // in this same frame.
    PrintCompletedTutorials();
    return true;
}

Game::TestMiningObject* Autoplay::TutorialMiningTarget(int floor) const {
    Tutorial::TutorialController* tutorials = Tutorials();
    Tutorial::TutorialSequence* sequence = tutorials ? tutorials->CurrentSequence() : nullptr;
    // The cast gives null for any other kind of step, and also when there is no current step, so a
    // single test further down covers both.
    auto* step = sequence ? dynamic_cast<Tutorial::EndMiningStep*>(sequence->CurrentStep()) : nullptr;
    Game::GameController* gc = step ? Game::GameController::Instance() : nullptr;  // a step means a live one
    Game::LevelContainer* level = gc ? gc->GetLevelContainer() : nullptr;
    if (!step || !level) return nullptr;
    Game::TestMiningObject* mine = level->TutorialData().GetMiningObject(step->_type);
    // A rock on another floor is not returned, so Decide goes on choosing floors as usual until
    // the lift stands at the right one.
    if (!mine || !mine->CanMining() || FloorOf(mine->transform().position().y) != floor) return nullptr;
    return mine;
}

void Autoplay::PrintCompletedTutorials() {
    const auto& names =
        SaveManagerPackage::GameStateManager::GameState().TutorialState.CompletedTutorialSequenceNames;
    // The first call takes the saved count as its start. With 3 names in the save, printing begins
    // at the 4th; this relies on new names being added at the end of the list.
    if (_tutorialsCompleted == size_t(-1)) _tutorialsCompleted = names.size();
    for (; _tutorialsCompleted < names.size(); ++_tutorialsCompleted)
        Print("tutorial completed: " + names[_tutorialsCompleted] + " at " +
              std::to_string(int(Time::unscaledTimeAsDouble())) + " s");
}

}  // namespace sq::app

#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/InventoryManager.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/level/HidingBuyLiftFloor.h"
#include "game/level/Lift.h"
#include "game/level/LiftController.h"
#include "game/level/LiftData.h"
#include "game/level/LiftWindow.h"
#include "game/mining/MiningObjectChecker.h"
#include "game/mining/PlayerToolController.h"
#include "game/mining/TestMiningObject.h"
#include "game/player/DivingAirTank.h"
#include "game/player/DivingDepthGauge.h"
#include "game/player/Player.h"

namespace sq::app {

namespace {

constexpr const char* kOre = "MiningItem";
constexpr const char* kMoney = "Money";
constexpr double kFullStack = 90;      // what a person would call a full load
constexpr float kGiveUpOnTarget = 20;  // seconds before another object is tried
constexpr float kFloorStep = 10;       // metres between lift stops in the shipped levels

using Motion = Game::Player::PlayerMotionStateType;

Game::LiftController* Lifts() {
    Game::GameController* gc = Game::GameController::Instance();
    return gc ? gc->GetLiftController() : nullptr;
}

// The floor a stop or an object belongs to, from its height.
int FloorOf(float y) {
    return int(std::lround(-y / kFloorStep));
}

}  // namespace

Autoplay::Autoplay() {
    _frame = Engine::OnPhase(FramePhase::EndOfFrame, [this] { Step(); });
}

Autoplay::~Autoplay() {
    _frame.Disconnect();
    Release();
}

// Each event carries its game time, so a run cut short can be held to what it did by when.
void Autoplay::Print(const std::string& line) const {
    std::printf("autoplay: %s (at %.2f s)\n", line.c_str(), sq::Time::timeAsDouble());
    std::fflush(stdout);
}

std::string Autoplay::Summary() const {
    char line[320];
    std::snprintf(line, sizeof line,
                  "autoplay: summary: %d dives, %d objects mined, %d exchanges (%.0f items for %.0f money), "
                  "%d floors bought, money %.0f, game time %.0f s",
                  _totals.dives, _totals.objectsMined, _totals.exchanges, _totals.itemsExchanged,
                  _totals.moneyEarned, _totals.floorsBought, Game::InventoryManager::GetItemCount(kMoney),
                  Time::unscaledTimeAsDouble());
    return line;
}

bool Autoplay::Bind() {
    auto* player = Engine::FindObjectOfType<Game::Player>();
    auto* lift = Engine::FindObjectOfType<Game::Lift>();
    if (!player || !lift || !player->IsInitialized() || !Lifts()) return false;
    _player = player;
    _lift = lift;
    _exchanger = Engine::FindObjectOfType<Game::ExchangerResources>();
    for (auto* o : Engine::FindObjectsOfType<Game::TestMiningObject>()) {
        _objects.emplace_back(o);
        _listeners.emplace_back(o->OnEndMining().Connect([this, o](Game::IMining&) {
            ++_totals.objectsMined;
            Print("object mined: " + o->gameObject().name() + " on floor " +
                  std::to_string(FloorOf(o->transform().position().y)));
        }));
    }
    _listeners.emplace_back(Game::GameController::OnStartDiving().Connect([this] {
        ++_totals.dives;
        Print("dive started (dive " + std::to_string(_totals.dives) + ")");
    }));
    _oreBefore = Game::InventoryManager::GetItemCount(kOre);
    _moneyBefore = Game::InventoryManager::GetItemCount(kMoney);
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

void Autoplay::Step() {
    if (!_bound) {
        _bound = Bind();
        if (!_bound) return;
    }
    if (!_player || !_lift) return Release();
    if (_buttonCooldown > 0) --_buttonCooldown;
    _targetTime += Time::deltaTime();
    // An exchange is the frame the stack went down while the money went up.
    const double ore = Game::InventoryManager::GetItemCount(kOre),
                 money = Game::InventoryManager::GetItemCount(kMoney);
    if (ore < _oreBefore && money > _moneyBefore) {
        ++_totals.exchanges;
        _totals.itemsExchanged += _oreBefore - ore;
        _totals.moneyEarned += money - _moneyBefore;
        Print("items exchanged: " + std::to_string(int(_oreBefore - ore)) + " for " +
              std::to_string(int(money - _moneyBefore)) + " money");
    }
    _oreBefore = ore;
    _moneyBefore = money;
    Decide();
}

int Autoplay::DeepestOpenFloor() const {
    Game::LiftController* lifts = Lifts();
    int deepest = 0;
    for (int i = 1; lifts && i < lifts->FloorCount(); ++i)
        if (lifts->IsFloorUnlocked(i)) deepest = i;
    return deepest;
}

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
    int floor = std::max(1, tank->GetCurrentFloor());
    // Air for the swim back and the rides up, with a margin, at this floor's drain.
    Vector3 at = _player->WorldPosition(), lift = _lift->transform().position();
    float seconds = std::fabs(at.x - lift.x) / 3.5f + std::fabs(at.y - lift.y) / 3.5f + 2.5f * floor + 2;
    float capacity = tank->GetProgress() > 0 ? tank->CurrentCapacity() : 0;
    return capacity < seconds * floor * 1.3f;
}

bool Autoplay::StackFull() const {
    return Game::InventoryManager::GetItemCount(kOre) >= kFullStack;
}

void Autoplay::Hold(Vector2 axes) {
    const KeyCode keys[4] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::UpArrow};
    const bool want[4] = {axes.x<-0.2f, axes.x> 0.2f, axes.y<-0.2f, axes.y> 0.2f};
    for (int i = 0; i < 4; ++i) {
        if (want[i] == _keys[i]) continue;
        Input::FeedKey(keys[i], want[i]);
        _keys[i] = want[i];
    }
}

void Autoplay::PressWindowButton(const char* name) {
    if (_buttonCooldown > 0) return;
    Game::LiftWindow* window = _lift->GetLiftWindow();
    if (!window) return;
    Transform* t = window->transform().Find(name);
    Button* button = t ? t->gameObject().GetComponent<Button>() : nullptr;
    if (button && t->gameObject().activeInHierarchy()) button->Press();
    _buttonCooldown = 30;
}

void Autoplay::Decide() {
    Game::Player* player = _player.Get();
    Game::Lift* lift = _lift.Get();
    if (lift->IsMoving() || lift->IsPrepare() || player->IsSinking()) return Release();

    Vector3 at = player->WorldPosition();
    Vector3 cabin = lift->transform().position();
    const int liftFloor = lift->CurrentFloorIndex();
    const bool inCabin = std::fabs(at.x - cabin.x) < 0.9f && std::fabs(at.z - cabin.z) < 0.9f &&
                         std::fabs(at.y - cabin.y) < 1.5f;
    auto walkTo = [&](Vector3 p) {
        Vector2 d{p.x - at.x, p.z - at.z};
        Hold(d.magnitude() < 0.4f ? Vector2{0, 0} : d);
    };
    auto swimTo = [&](Vector3 p, float stopAt) {
        Vector2 d{p.x - at.x, p.y - at.y};
        Hold(d.magnitude() < stopAt ? Vector2{0, 0} : d);
    };

    if (player->MotionState() == Motion::InGround) {
        _returning = false;
        double ore = Game::InventoryManager::GetItemCount(kOre);
        if (ore > 0 && _exchanger) return walkTo(_exchanger->transform().position());
        Game::BuyLiftFloorData next;
        Game::LiftController* lifts = Lifts();
        if (lifts && lifts->TryGetLockFloorData(next) && Game::InventoryManager::HasEnough(next.Cost)) {
            Game::HidingBuyLiftFloor* point =
                lifts->GetLiftData().FloorDatas[next.Index].HidingBuyLiftFloor.Get();
            if (point && point->gameObject().activeInHierarchy()) {
                walkTo(point->transform().position());
                if (Game::BuyLiftFloorWindow* window = point->GetWindow(); window && _buttonCooldown == 0) {
                    Transform* t = window->transform().Find("BuyView/Buy");
                    if (Button* b = t ? t->gameObject().GetComponent<Button>() : nullptr) b->Press();
                    _buttonCooldown = 30;
                    if (lifts->IsFloorUnlocked(next.Index)) {
                        ++_totals.floorsBought;
                        Print("floor bought: " + std::to_string(next.Index) + " for " +
                              std::to_string(int(next.Cost.Count)) + " money");
                    }
                }
                return;
            }
        }
        // Into the lift and down.
        if (!inCabin) return walkTo(cabin);
        Release();
        if (liftFloor == 0) PressWindowButton("Down");
        return;
    }
    if (player->MotionState() != Motion::InWater) return Release();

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
    const bool goUp = _returning;
    Game::TestMiningObject* target = _target.Get();
    if (target && FloorOf(target->transform().position().y) != liftFloor) target = nullptr;
    if (!goUp && (!target || !target->CanMining() || _targetTime > kGiveUpOnTarget)) {
        bool stale = target && _targetTime > kGiveUpOnTarget;
        target = NearestLiveObject(liftFloor);
        if (stale && target == _target.Get()) target = nullptr;  // stuck: ride on instead
        _target = target;
        _targetTime = 0;
    }
    if (!goUp && liftFloor < want && !target) {
        // Nothing left here, or not yet at the floor chosen: ride down.
        if (!inCabin) return swimTo(cabin + Vector3{0, 0.6f, 0}, 0.3f);
        Release();
        return PressWindowButton("Down");
    }
    if (!goUp && target) return swimTo(target->WorldPosition(), 1.2f);
    // Back to the lift and up.
    if (!inCabin) return swimTo(cabin + Vector3{0, 0.6f, 0}, 0.3f);
    Release();
    PressWindowButton("Up");
}

}  // namespace sq::app

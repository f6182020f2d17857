// One gameplay frame of a busy reef: n mining objects (contact zones, scale pulses on hits;
// 200, 2,000 and 10,000), 50 wandering objects on patrol, and a stack of 100 items in flight
// that trails a moving diver. Reported as p50 and p99 per frame and the mean per object.
//
// The mining objects are not attached to a level's saved state (that needs the whole gameplay
// controller), so they cost what an idle object costs: the frame's walk, physics and pulses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "game/economy/FlightItem.h"
#include "game/economy/FlightItemsTypes.h"
#include "game/economy/StackItemsMovement.h"
#include "game/mining/MiningObjectMovement.h"
#include "game/mining/RandomUtils.h"
#include "game/mining/RegisterMiningTypes.h"
#include "game/mining/ScaleUpObject.h"
#include "game/mining/WanderingTypes.h"
#include "game/player/Player.h"
#include "game/player/PlayerChecker.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWanderingObjects = 50;
constexpr int kFlyingItems = 100;

constexpr const char* kRock = R"({"name": "Rock", "components": [
  {"$type": "Game.Scripts.Utils.Guid", "Id": "bench-rock"},
  {"$type": "sq.SphereCollider", "radius": 0.5, "isTrigger": true},
  {"$type": "Game.Scripts.Player.PlayerChecker"},
  {"$type": "Game.Scripts.Mining.ScaleUpObject", "id": "pulse"},
  {"$type": "Game.Scripts.Mining.TestMiningObject", "_scaleUpObject": {"$ref": "pulse"}}]})";

// The three patrol points and the body's start at the origin are the corners of a square with
// sides of 3. Path sits beside Body rather than under it, so the points do not shift when Body
// moves.
constexpr const char* kCrab = R"({"name": "Crab", "children": [
  {"name": "Path", "components": [{"$type": "Game.Scripts.Mining.PatrolPath", "id": "path",
      "_data": {"PatrolPoints": [{"$ref": "p0"}, {"$ref": "p1"}, {"$ref": "p2"}]}}],
   "children": [{"name": "P0", "id": "p0", "transform": {"localPosition": [0, 0, 3]}},
                {"name": "P1", "id": "p1", "transform": {"localPosition": [3, 0, 3]}},
                {"name": "P2", "id": "p2", "transform": {"localPosition": [3, 0, 0]}}]},
  {"name": "Body", "components": [
     {"$type": "sq.SphereCollider", "radius": 1, "isTrigger": true},
     {"$type": "Game.Scripts.Player.PlayerChecker", "id": "zone"},
     {"$type": "Game.Scripts.Mining.TransformRotator", "id": "rot", "_speed": 4},
     {"$type": "Game.Scripts.Mining.MiningObjectMovement", "_playerChecker": {"$ref": "zone"},
      "_patrolPath": {"$ref": "path"}, "_maxIdleTime": 0.5, "_speed": 2,
      "_transformRotator": {"$ref": "rot"}}]}]})";

// StackPoint is a child of Diver, so moving the diver also moves the target that the stack
// follows. Stack itself is a sibling of Diver and is not carried along by the hierarchy; it has to
// catch up by its own movement code, which is the work to be measured.
constexpr const char* kDiver = R"({"name": "Dive", "children": [
  {"name": "Diver", "components": [{"$type": "Game.Scripts.Player.Player",
       "_moveOnGroundLogic": {"_startSpeed": 4}}],
   "children": [{"name": "StackPoint", "id": "point", "transform": {"localPosition": [0, 1, -1]}}]},
  {"name": "Stack", "components": [
     {"$type": "Game.Scripts.Mining.TransformRotator", "id": "rot", "_speed": 5},
     {"$type": "Game.Scripts.Economy.StackItemsMovement", "_target": {"$ref": "point"},
      "_transformRotator": {"$ref": "rot"}}]}]})";

constexpr const char* kCoin = R"({"name": "Coin", "components": [
  {"$type": "Game.Scripts.Economy.FlightItem", "delayToDestroy": 1000000}]})";

// Owns the parsed templates, while the pulses and the diver are plain pointers to objects in the
// engine's scene. Those pointers must not be used after Engine::Reset.
struct Reef {
    std::vector<std::unique_ptr<sq::Template>> templates;
    std::vector<Game::ScaleUpObject*> pulses;
    sq::Transform* diver = nullptr;
};

// The returned pointer stays good when later calls make the vector grow: the unique_ptrs move, but
// the templates they own stay where they are.
sq::Template* Parse(Reef& reef, const char* name, const char* text) {
    reef.templates.push_back(sq::Resources::ParseTemplate(name, text));
    return reef.templates.back().get();
}

// Fills an empty engine with the scene. The types are registered before any template is parsed or
// instantiated, because the JSON refers to components by type name.
void BuildReef(Reef& reef, int miningObjects) {
    sq::Engine::Reset();
    sq::RegisterCoreTypes();
    sq::RegisterPhysicsTypes();
    sq::RegisterAnimTypes();
    Game::RegisterMiningTypes();
    Game::RegisterWanderingTypes();
    Game::RegisterFlightItemsTypes();
    Game::Player::StaticType();
    Game::PlayerChecker::StaticType();
    // A fixed seed makes the random choices drawn from it start from the same point in each run,
    // so that runs can be compared.
    Game::RandomUtils::SetSeed(1);

    sq::Template* rock = Parse(reef, "Rock", kRock);
    for (int i = 0; i < miningObjects; ++i) {
        // Rows of 20 with a spacing of 3: rock 45 lands at x 15, z 6. With a radius of 0.5,
        // resting neighbours do not touch.
        sq::Vector3 at{static_cast<float>(i % 20) * 3, -5, static_cast<float>(i / 20) * 3};
        sq::GameObject* go = sq::Resources::Instantiate(rock, at, sq::Quaternion::identity());
        reef.pulses.push_back(go->GetComponent<Game::ScaleUpObject>());
    }
    sq::Template* crab = Parse(reef, "Crab", kCrab);
    for (int i = 0; i < kWanderingObjects; ++i) {
        // Rows of 10 with a spacing of 6: crab 23 lands at x 18, z 12. A patrol spans 3 and the
        // body's radius is 1, so one crab reaches x 4 at most while its neighbour starts at 5. The
        // zones of neighbours stay apart.
        sq::Vector3 at{static_cast<float>(i % 10) * 6, -8, static_cast<float>(i / 10) * 6};
        sq::Resources::Instantiate(crab, at, sq::Quaternion::identity());
    }
    sq::GameObject* dive = sq::Resources::Instantiate(Parse(reef, "Dive", kDiver));
    auto* player = dive->transform().Find("Diver")->gameObject().GetComponent<Game::Player>();
    player->ChangeMotion(Game::Player::PlayerMotionStateType::InGround);
    reef.diver = &player->transform();

    // Arcs long enough to stay in flight for the whole run.
    sq::Template* coin = Parse(reef, "Coin", kCoin);
    for (int i = 0; i < kFlyingItems; ++i) {
        auto* item =
            sq::Resources::Instantiate<Game::FlightItem>(coin, {0, 0, 0}, sq::Quaternion::identity());
        item->MoveInParabola(sq::Vector3{static_cast<float>(i), 0, 50}, 2, 1e6f, false);
    }
    // Run here so that the first measured frame does not carry the one-time start work of all the
    // objects.
    sq::Engine::Tick(kFrame);  // Start runs here
}

// Takes its own copy to sort, so the caller's samples keep their order. The rank is rounded to the
// nearest sample, without interpolation: of 5 samples, q 0.5 gives index 2 and q 0.99 gives index
// 4. No samples give 0.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

void BM_MiningFrame(benchmark::State& state) {
    const int miningObjects = static_cast<int>(state.range(0));
    Reef reef;
    BuildReef(reef, miningObjects);
    std::vector<double> us;
    us.reserve(4096);
    int frame = 0;
    for (auto _ : state) {
        // The diver swims in a slow circle so that the stack keeps following, and one mining
        // object is hit every frame.
        const auto t0 = std::chrono::steady_clock::now();
        // A step of 0.01 radians on a circle of radius 10 moves the diver about 0.1 units per
        // frame, and a full turn takes about 628 frames.
        const float a = static_cast<float>(frame) * 0.01f;
        reef.diver->SetPosition({10 * std::cos(a), 0, 10 * std::sin(a)});
        // The hits go round the rocks in order: with 200 rocks, frame 200 hits rock 0 again. The
        // modulo needs at least one rock, so a size of 0 must not be added to the arguments below.
        reef.pulses[static_cast<size_t>(frame) % reef.pulses.size()]->ScaleUpAndDown();
        sq::Engine::Tick(kFrame);
        // The clock is read before push_back runs, so the cost of a growing vector does not enter
        // the sample.
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        ++frame;
    }
    const int objects = miningObjects + kWanderingObjects + kFlyingItems;
    double total = 0;
    for (double u : us)
        total += u;
    state.counters["objects"] = objects;
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    // Microseconds become nanoseconds, shared over frames and objects. The smallest run has 200 +
    // 50 + 100 = 350 objects, so a mean frame of 70 us would show as 200 ns.
    state.counters["ns_per_object"] = total * 1e3 / (double(us.size()) * objects);
    sq::Engine::Reset();
}
BENCHMARK(BM_MiningFrame)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

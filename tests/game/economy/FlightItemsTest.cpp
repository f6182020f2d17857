// Flying items: the parabola, the flying item's own timers, the mining and exchange flights
// against their worked timings, the screen icons and the controller that owns the logics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITypes.h"
#include "game/economy/FlightItem.h"
#include "game/economy/FlightItemPool.h"
#include "game/economy/FlightItemsController.h"
#include "game/economy/FlightItemsTypes.h"
#include "game/economy/ItemAsset.h"
#include "game/economy/MovingParabolaLogic.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/economy/UIFlightItemsLogic.h"
#include "game/economy/WorldFlightItemsLogic.h"
#include "game/mining/MiningFlights.h"
#include "game/mining/RandomUtils.h"

namespace sq::test {
namespace {

using Game::FlightItem;
using MoveType = Game::FlightItem::MoveType;

// Game time per tick: 60 frames are one second, and the frame counts in these tests are worked out
// from that.
constexpr float kFrame = 1.0f / 60.0f;

// Base of the flight tests. Coin carries a FlightItem and Pebble does not, so Pebble serves as the
// wrong kind of template. Both are members and outlive the engine reset in TearDown.
class FlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Debug::AddSink(log_);
        Game::RegisterFlightItemsTypes();
        // A fixed seed makes scattered positions the same on every run.
        Game::RandomUtils::SetSeed(3);
        coin_ = Resources::ParseTemplate("Coin", R"({"name": "Coin", "components": [
            {"$type": "Game.Scripts.Economy.FlightItem"}]})");
        pebble_ = Resources::ParseTemplate("Pebble", R"({"name": "Pebble", "components": []})");
        ASSERT_NE(coin_, nullptr);
        ASSERT_NE(pebble_, nullptr);
        Engine::Tick(kFrame);  // a frame time for the flights to read
    }
    void TearDown() override {
        Debug::RemoveSink(log_);
        Engine::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(kFrame);
    }
    // Finds flying items only; a finished item parked for reuse is not among them.
    static std::vector<FlightItem*> Items() { return Engine::FindObjectsOfType<FlightItem>(); }
    static int CountOf(MoveType type) {
        int n = 0;
        for (FlightItem* item : Items())
            n += item->GetMoveType() == type ? 1 : 0;
        return n;
    }
    // Creates a bare object to act as a start, target or camera position; the engine owns it.
    Transform* Point(const char* name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        return &go->transform();
    }

    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    std::unique_ptr<Template> coin_;
    std::unique_ptr<Template> pebble_;
};

TEST(ParabolaTest, LiftsTheStraightLineByTheHeightAtHalfTimeAndNothingAtTheEnds) {
    const Vector3 a{0, 1, 0}, b{4, 1, 8};
    struct Case {
        float t;
        Vector3 expected;
    } cases[] = {{0, a}, {1, b}, {0.5f, {2, 3, 4}}, {0.25f, {1, 2.5f, 2}}, {-1, a}, {2, b}};
    for (const Case& c : cases) {
        Vector3 p = Game::MovingParabolaLogic::Parabola(a, b, 2, c.t);
        EXPECT_NEAR((p - c.expected).magnitude(), 0.0f, 1e-5f) << "t = " << c.t;
    }
}

TEST_F(FlightTest, ParabolaStartsAtItsStartEndsExactlyAtItsEndAndCallsBackOnce) {
    Transform* t = Point("Stone", {0, 0, 0});
    Game::MovingParabolaLogic logic(t);
    int ends = 0;
    // The arguments are end point, height, duration in seconds and end callback.
    logic.MoveTime({6, 0, 0}, 2, 1, [&] { ++ends; });
    float peak = 0;
    int frames = 0;
    // The limit of 200 keeps a flight that never ends from hanging the test.
    for (; logic.IsMoveInParabola() && frames < 200; ++frames) {
        Engine::Tick(kFrame);
        // The logic is not a component, so the test updates it by hand, after the tick has set the
        // frame time.
        logic.DoUpdate();
        if (frames == 0) {
            EXPECT_EQ(t->position(), Vector3(0, 0, 0)) << "the first update lands on the start";
        }
        if (frames == 30) {
            EXPECT_NEAR(t->position().y, 2.0f, 1e-4f) << "the peak, at half time";
        }
        peak = std::max(peak, t->position().y);
    }
    // Update number k, counted from 0, stands at k / 60 s. The end at 1 s is therefore the 61st
    // update, or the 62nd when rounding leaves the sum just short.
    EXPECT_GE(frames, 61) << "1 s of updates after the one at the start";
    EXPECT_LE(frames, 62);
    // Compared without tolerance: the last update must land on the end point itself.
    EXPECT_EQ(t->position(), Vector3(6, 0, 0));
    EXPECT_LE(peak, 2.0f + 1e-5f);
    EXPECT_EQ(ends, 1);
    Engine::Tick(kFrame);
    logic.DoUpdate();
    EXPECT_EQ(ends, 1) << "the end callback runs once";
}

TEST_F(FlightTest, FlightItemOutlivesNoTimerAndStaysOrGoesAtTheEndOfItsArc) {
    auto shortLived = Resources::ParseTemplate("Spark", R"({"name": "Spark", "components": [
        {"$type": "Game.Scripts.Economy.FlightItem", "delayToDestroy": 0.5}]})");
    // Held through Ref because these items go away by themselves; a Ref then compares equal to
    // null, where a raw pointer would dangle.
    Ref<FlightItem> spark = Resources::Instantiate<FlightItem>(shortLived.get());
    // The arc would take 5 s, ten times the item's lifetime of 0.5 s, so the lifetime has to end
    // it.
    spark->MoveInParabola(Vector3{0, 0, 50}, 1, 5, false);
    Ref<FlightItem> stays = Resources::Instantiate<FlightItem>(coin_.get());
    // This end point is a Transform, the others are fixed positions. The last argument says
    // whether the item goes when its arc ends.
    stays->MoveInParabola(Point("End", {3, 0, 0}), 1, 0.5f, false);
    Ref<FlightItem> goes = Resources::Instantiate<FlightItem>(coin_.get());
    goes->MoveInParabola(Vector3{3, 0, 0}, 1, 0.5f, true);

    // 29 frames are 0.48 s, just before the half second at which both the short lifetime and the
    // two arcs run out; two more frames pass it.
    Frames(29);
    EXPECT_NE(spark, nullptr);
    Frames(2);
    EXPECT_EQ(spark, nullptr) << "destroyed after delayToDestroy whatever its flight";
    EXPECT_EQ(goes, nullptr) << "asked to go at the end of its arc";
    ASSERT_NE(stays, nullptr);
    EXPECT_EQ(stays->transform().position(), Vector3(3, 0, 0)) << "stays where it landed";
    // Coin sets no delayToDestroy, so the default of 10 s applies, counted from the item's
    // creation.
    Frames(60 * 10);
    EXPECT_EQ(stays, nullptr) << "and still goes at 10 s";
}

TEST_F(FlightTest, MoveToTargetStopsTheArcFollowsTheTargetAndEndsWhenItsTimeIsUsedUp) {
    Transform* target = Point("Diver", {0, 0, 6});
    Ref<FlightItem> item = Resources::Instantiate<FlightItem>(coin_.get());
    item->MoveInParabola(Vector3{10, 0, 0}, 3, 1, false);
    Frames(10);
    // Placed by hand so that the distance to the target is exactly 6, which over 1 s means a speed
    // of 6 per second.
    item->transform().SetPosition({0, 0, 0});
    item->MoveToTarget(target, 1);
    EXPECT_EQ(item->GetMoveType(), MoveType::ToPoint);
    // Half a second at that speed covers 3 of the 6 units.
    Frames(30);
    EXPECT_NEAR((item->transform().position() - Vector3(0, 0, 3)).magnitude(), 0.0f, 1e-3f)
        << "straight at distance ÷ time per second, no more arc";
    // The target comes closer, leaving 1 unit. At the unchanged speed that takes 10 frames, so the
    // item then stays on the target until its second is over.
    target->SetPosition({0, 0, 4});
    Frames(29);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR((item->transform().position() - Vector3(0, 0, 4)).magnitude(), 0.0f, 1e-3f)
        << "heads for where the target is now";
    // 62 frames in total, past the 1 s given to MoveToTarget.
    Frames(3);
    EXPECT_EQ(item, nullptr);
}

class WorldFlightTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        // Ten units back along z, so mining arcs, which head for the camera, run towards negative
        // z.
        camera_ = Point("Camera", {0, 0, -10});
    }
    // Without an argument the default data applies, and the worked numbers of the tests below rest
    // on those defaults.
    Game::WorldFlightItemsLogic Logic(Game::WorldFlightItemData data = {}) { return {data, camera_}; }
    Transform* camera_ = nullptr;
};

TEST_F(WorldFlightTest, MiningShowsBetweenOneAndFiveItemsWhateverTheAmount) {
    Game::WorldFlightItemsLogic logic = Logic();
    Transform* collector = Point("Collector", {0, 0, 0});
    struct Case {
        int quantity, shown;
    } cases[] = {{1, 1}, {12, 5}, {3, 3}, {0, 1}, {-4, 1}};
    for (const Case& c : cases) {
        // Items from earlier cases are still flying, so only the difference counts.
        const size_t before = Items().size();
        // Starts at a value the call cannot report, so a total left unwritten would show.
        float total = -1;
        EXPECT_TRUE(logic.ShowFlightItemForMining(coin_.get(), {0, 0, 0}, collector, c.quantity, total));
        // One second of arc and one to the collector. The items start together, so the total does
        // not depend on how many there are.
        EXPECT_FLOAT_EQ(total, 2.0f);
        EXPECT_EQ(Items().size() - before, static_cast<size_t>(c.shown)) << "mining " << c.quantity;
    }
}

TEST_F(WorldFlightTest, MiningItemsArcTowardsTheCameraThenFlyToTheCollector) {
    Game::WorldFlightItemData data;
    // Without scatter both items follow the same arc, and one expected position fits both.
    data.MiningData.ScatterRadius = 0;
    Game::WorldFlightItemsLogic logic = Logic(data);
    Transform* collector = Point("Collector", {4, 0, 0});
    float total = 0;
    logic.ShowFlightItemForMining(coin_.get(), {0, 0, 0}, collector, 2, total);
    ASSERT_EQ(Items().size(), 2u);
    // One update at the start and 30 more, which is half of the 1 s arc. The arc ends at (0, 0,
    // -5), so the middle is (0, 0, -2.5) raised by 2.
    Frames(31);
    for (FlightItem* item : Items())
        EXPECT_NEAR((item->transform().position() - Vector3(0, 2, -2.5f)).magnitude(), 0.0f, 1e-3f)
            << "half way to 5 units before the start, towards the camera, 2 up";
    Frames(28);
    EXPECT_EQ(CountOf(MoveType::InParabola), 2);
    // Now at 61 frames, just past the 1 s at which the items change from arc to collector.
    Frames(2);
    EXPECT_EQ(CountOf(MoveType::ToPoint), 2) << "after TimeFlightToCollector they head for the collector";
    Frames(57);
    EXPECT_EQ(Items().size(), 2u);
    // From 118 to 123 frames, which brackets the 2 s end at frame 120.
    Frames(5);
    EXPECT_TRUE(Items().empty()) << "gone at the reported 2 s";
}

// A finished item is parked and the next flight takes it back: nothing new is built, its time
// counts from the new flight, and the flight it left (still waiting to send it to the
// collector) cannot reach it any more.
TEST_F(WorldFlightTest, AFinishedItemFliesAgainAsANewOneThatItsOldFlightCannotSteer) {
    auto spark = Resources::ParseTemplate("Spark", R"({"name": "Spark", "components": [
        {"$type": "Game.Scripts.Economy.FlightItem", "delayToDestroy": 0.6}]})");
    Game::WorldFlightItemData waitsLong;
    // The second flight would turn its item only after 5 s, so a turn seen during this test could
    // come only from the first flight.
    waitsLong.MiningData.TimeFlightToCollector = 5;
    Game::WorldFlightItemsLogic first = Logic(), second = Logic(waitsLong);
    Transform* collector = Point("Collector", {4, 0, 0});
    float total = 0;
    first.ShowFlightItemForMining(spark.get(), {0, 0, 0}, collector, 1, total);
    ASSERT_EQ(Items().size(), 1u);
    // The raw pointer stays usable because a finished item is parked rather than freed, while the
    // Ref next to it must read as null.
    FlightItem* item = Items()[0];
    Ref<FlightItem> firstRef(item);
    // Counted while the first item flies; taking the parked copy back must lead to the same number
    // again.
    const size_t live = Object::LiveCount();
    // 0.67 s: past the item's lifetime of 0.6 s, but before the first flight's call at 1 s.
    Frames(40);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(firstRef, nullptr) << "parked, it is gone to every Ref";
    EXPECT_EQ(Game::FlightItemPool::Parked(spark.get()), 1u);

    second.ShowFlightItemForMining(spark.get(), {1, 0, 0}, collector, 1, total);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0], item) << "the parked copy flies again";
    EXPECT_EQ(Object::LiveCount(), live) << "nothing new was built";
    EXPECT_EQ(Game::FlightItemPool::Parked(spark.get()), 0u);
    EXPECT_EQ(item->transform().position(), Vector3(1, 0, 0));
    // 70 frames since the first flight began, beyond its call at 1 s, yet only 0.5 s into the
    // second flight.
    Frames(30);  // past the first flight's call to head for the collector
    ASSERT_EQ(Items().size(), 1u) << "its 0.6 s count from this flight";
    EXPECT_EQ(item->GetMoveType(), MoveType::InParabola) << "the old flight did not turn it";
    Frames(10);
    EXPECT_TRUE(Items().empty());
}

TEST_F(WorldFlightTest, ExchangeOfThreeMatchesTheWorkedTimings) {
    Game::WorldFlightItemsLogic logic = Logic();
    Transform* start = Point("Diver", {0, 0, 0});
    Transform* end = Point("Exchanger", {10, 0, 0});
    float total = 0;
    ASSERT_TRUE(logic.ShowFlightItemForExchange(coin_.get(), start, end, 3, total));
    // Two gaps of 0.1 s between three starts, 1 s of arc and 1 s to the end point make 2.2 s.
    EXPECT_FLOAT_EQ(total, 0.1f * 2 + 1 + 1);

    EXPECT_EQ(Items().size(), 1u);
    // The starts fall at 0, 0.1 and 0.2 s. The checks at 5, 7 and 13 frames lie just before the
    // second start, just after it and just after the third.
    Frames(5);
    EXPECT_EQ(Items().size(), 1u);
    Frames(2);
    EXPECT_EQ(Items().size(), 2u) << "one every 0.1 s";
    Frames(6);
    EXPECT_EQ(Items().size(), 3u);

    Frames(70 - 13);  // 1.17 s: every arc but the last has ended above the exchanger
    // Landed items keep the arc type while they wait above the exchanger, so all three still count
    // here.
    EXPECT_EQ(CountOf(MoveType::InParabola), 3);
    int landed = 0;
    for (FlightItem* item : Items()) {
        Vector3 p = item->transform().position();
        // A landed item sits exactly on the offset height of 2, so the comparison without
        // tolerance skips the one still on its arc.
        if (p.y != 2.0f) continue;
        ++landed;
        EXPECT_LE(Vector2(p.x - 10, p.z).magnitude(), 1.5f)
            << "scattered horizontally around the offset point";
    }
    EXPECT_EQ(landed, 2);
    Frames(3);
    EXPECT_EQ(CountOf(MoveType::ToPoint), 3) << "all three leave the arcs together at 1.2 s";

    Frames(60 - 5);  // 2.15 s
    EXPECT_EQ(Items().size(), 3u);
    // 136 frames, or 2.27 s, against a reported total of 2.2 s.
    Frames(8);
    EXPECT_TRUE(Items().empty()) << "the last one is in at the reported 2.2 s";
}

TEST_F(WorldFlightTest, ExchangeShowsOneItemForNothingAndAtMostTheMaximum) {
    Game::WorldFlightItemsLogic logic = Logic();
    Transform* start = Point("Diver", {0, 0, 0});
    Transform* end = Point("Exchanger", {10, 0, 0});
    struct Case {
        int quantity, shown;
        float total;
    } cases[] = {{0, 1, 2.0f}, {-3, 1, 2.0f}, {12, 5, 2.4f}};
    for (const Case& c : cases) {
        // Three seconds outlast the longest flight of 2.4 s, so the count below holds only the
        // current case's items.
        Frames(3 * 60);  // the last case's items are gone
        float total = 0;
        logic.ShowFlightItemForExchange(coin_.get(), start, end, c.quantity, total);
        EXPECT_FLOAT_EQ(total, c.total) << "exchanging " << c.quantity;
        // 0.67 s is after the last start at 0.4 s and before the first item ends at about 2 s.
        Frames(40);
        EXPECT_EQ(Items().size(), static_cast<size_t>(c.shown)) << "exchanging " << c.quantity;
    }
}

TEST_F(WorldFlightTest, MissingOrWrongTemplatesShowNothingAndSaySo) {
    Game::WorldFlightItemsLogic logic = Logic();
    Transform* a = Point("A", {0, 0, 0});
    Transform* b = Point("B", {5, 0, 0});
    // A value other than zero, so the check below proves that a refused flight resets the total.
    float total = 7;
    EXPECT_FALSE(logic.ShowFlightItemForMining(nullptr, {0, 0, 0}, a, 3, total));
    EXPECT_EQ(total, 0.0f);
    total = 7;
    EXPECT_FALSE(logic.ShowFlightItemForExchange(nullptr, a, b, 3, total));
    EXPECT_EQ(total, 0.0f);
    // A null template is refused quietly, through the return value alone; only a template without
    // the component is logged.
    EXPECT_EQ(log_->Count(LogType::Error), 0u);

    logic.ShowFlightItemForMining(pebble_.get(), {0, 0, 0}, a, 3, total);
    logic.ShowFlightItemForExchange(pebble_.get(), a, b, 3, total);
    // Long enough for all delayed starts of the exchange, so a repeated error would have appeared
    // by now.
    Frames(2 * 60);
    EXPECT_EQ(log_->Count(LogType::Error), 2u) << "one error per flight: spawning stops at the first";
    EXPECT_TRUE(log_->Contains("WorldFlightItemsLogic: prefab Pebble not contains component FlightItem",
                               LogType::Error));
    // The copy is made before its component is found missing, so the failed flight has to remove
    // it again.
    EXPECT_EQ(GameObject::Find("Pebble(Clone)"), nullptr) << "no stray object is left behind";
}

class IconFlightTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        RegisterUITypes();
        Game::RegisterEconomyTypes();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        money_ = Resources::Load<Game::ItemAsset>("ItemAssets/Money");
        ASSERT_NE(money_, nullptr);
        // The Image sits on a child, as the logic has to search below the icon's root for it.
        icon_ = Resources::ParseTemplate("Icon", R"({"name": "Icon", "components": [], "children": [
            {"name": "Image", "components": [{"$type": "sq.Image"}]}]})");
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera_ = cam->AddComponent<Camera>();
        holder_ = Point("Holder", {0, 0, 0});
        // The data only points to the template and the holder, so both must last as long as the
        // logic that uses it.
        data_.SpriteDummyPrefab = icon_.get();
        data_.HolderInUI = holder_;
    }
    void TearDown() override {
        FlightTest::TearDown();
        Resources::ClearCache();
    }
    // Icons are created under the holder, so its children are the ones in flight.
    std::vector<Transform*> Icons() const { return holder_->children(); }

    Game::ItemAsset* money_ = nullptr;
    std::unique_ptr<Template> icon_;
    Camera* camera_ = nullptr;
    Transform* holder_ = nullptr;
    Game::UIFlightItemData data_;
};

TEST_F(IconFlightTest, ScatterLandsBetweenTheMinimumAndMaximumOnEachAxis) {
    Game::UIFlightItemsLogic logic(data_, camera_);
    // Each axis goes from 100 to 200 with the size of r, capped at 1, and keeps its sign: -0.5
    // gives -(100 + 50) = -150, and -3 gives -200. Zero counts as positive, negative zero too, so
    // an icon never stays on its start.
    struct Case {
        Vector2 r, offset;
    } cases[] = {{{0, 0}, {100, 100}},
                 {{1, -1}, {200, -200}},
                 {{-0.5f, 0.25f}, {-150, 125}},
                 {{2, -0.0f}, {200, 100}},
                 {{-3, 0.9f}, {-200, 190}}};
    for (const Case& c : cases) {
        Vector2 o = logic.ScatterOffset(c.r);
        EXPECT_NEAR(o.x, c.offset.x, 1e-3f) << c.r.x;
        EXPECT_NEAR(o.y, c.offset.y, 1e-3f) << c.r.y;
    }
}

TEST_F(IconFlightTest, IconsBurstFromTheWorldPointAndEndAtThePanel) {
    GameObject* hud = Resources::Instantiate(Resources::Load<Template>("Templates/Hud"));
    ASSERT_NE(hud, nullptr);
    const Vector3 panel = hud->transform().Find("MoneyPanel")->position();
    Game::UIFlightItemsLogic logic(data_, camera_);
    const Vector3 world{1, 2, 0};
    Vector3 start = camera_->WorldToScreenPoint(world);
    // Icons live on the screen plane, so the depth that the projection returns is dropped before
    // comparing.
    start.z = 0;

    logic.ShowMoveToUI(money_, world, 12);
    ASSERT_EQ(Icons().size(), 5u) << "at most MaxNumberItem icons";
    for (Transform* icon : Icons()) {
        // No frame has passed yet, so each icon still sits on the projected point.
        EXPECT_EQ(icon->position(), start);
        Image* image = icon->gameObject().GetComponentInChildren<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, "Icons/Money");
    }
    // Just past the first second, when the burst is over and each icon is at its scattered offset.
    Frames(61);
    for (Transform* icon : Icons()) {
        Vector3 d = icon->position() - start;
        EXPECT_GE(std::fabs(d.x), 100.0f - 1e-3f);
        EXPECT_LE(std::fabs(d.x), 200.0f + 1e-3f);
        EXPECT_GE(std::fabs(d.y), 100.0f - 1e-3f);
        EXPECT_LE(std::fabs(d.y), 200.0f + 1e-3f);
    }
    // 119 frames, just short of the 2 s at which the second leg ends; four more pass it.
    Frames(58);
    ASSERT_EQ(Icons().size(), 5u);
    Frames(4);
    EXPECT_TRUE(Icons().empty()) << "destroyed on arrival at the panel";

    logic.ShowMoveToUI("Money", world, 2);
    EXPECT_EQ(Icons().size(), 2u) << "by id";
    // Three frames before arrival, hence the wide tolerance of 5 around the panel.
    Frames(60 * 2 - 3);
    ASSERT_EQ(Icons().size(), 2u);
    EXPECT_NEAR((Icons()[0]->position() - panel).magnitude(), 0.0f, 5.0f);
}

TEST_F(IconFlightTest, NothingFliesWithoutAKindOrCameraAndUnlistedKindsFlyToZero) {
    Game::UIFlightItemsLogic logic(data_, camera_);
    // The cast picks the overload that takes an asset instead of the one that takes an id.
    logic.ShowMoveToUI(static_cast<const Game::ItemAsset*>(nullptr), {0, 0, 0}, 3);
    logic.ShowMoveToUI("NoSuchItem", {0, 0, 0}, 3);
    EXPECT_TRUE(Icons().empty());
    Game::UIFlightItemsLogic blind(data_, nullptr);
    blind.ShowMoveToUI(money_, {0, 0, 0}, 3);
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(log_->Contains("no camera", LogType::Warning));

    // No Hud was created in this test, so there is no panel to find. The icon still flies and
    // heads for (0, 0, 0).
    logic.ShowMoveToUI(money_, {0, 0, 0}, 1);  // no head-up display at all
    Frames(60 * 2 - 3);
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_NEAR(Icons()[0]->position().magnitude(), 0.0f, 5.0f);
}

TEST_F(FlightTest, ControllerBuildsItsLogicsFromAuthoredDataAndServesMiningPayouts) {
    auto tpl = Resources::ParseTemplate("FlightItemsController", R"({"name": "FlightItemsController",
        "components": [{"$type": "Game.Scripts.Economy.FlightItemsController",
                        "WorldFlightItemData": {"MaxNumberItemsAtTime": 2}}]})");
    GameObject* go = Resources::Instantiate(tpl.get());
    ASSERT_NE(Game::FlightItemsController::WorldFlightItemsLogic(), nullptr);
    ASSERT_NE(Game::FlightItemsController::UIFlightItemsLogic(), nullptr);
    EXPECT_EQ(Game::FlightItemsController::Instance(), go->GetComponent<Game::FlightItemsController>());
    EXPECT_EQ(Game::FlightItemsController::WorldFlightItemsLogic()->Data().MaxNumberItemsAtTime, 2);

    Transform* collector = Point("Collector", {0, 0, 0});
    Game::MiningFlights::ShowFlightItemForMining(coin_.get(), {0, 0, 0}, collector, 12);
    // 12 would show 5 items with the default data; 2 proves that the limit from the template is in
    // use.
    EXPECT_EQ(Items().size(), 2u);

    Engine::Destroy(go);
    // Three seconds also see off the two items shown before, so anything found afterwards would be
    // new.
    Frames(3 * 60);
    Game::MiningFlights::ShowFlightItemForMining(coin_.get(), {0, 0, 0}, collector, 12);
    EXPECT_TRUE(Items().empty()) << "a destroyed controller shows nothing more";
}

}  // namespace
}  // namespace sq::test

// The game's own Map scene and levels, from content/, played headless: what the player sees.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PartSwing.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIDrawList.h"
#include "framework/ads/AdScreen.h"
#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/LastPageAd.h"
#include "framework/utils/Utils.h"
#include "game/core/CameraController.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/MovingStackItems.h"
#include "game/economy/ResourceCounter.h"
#include "game/economy/StackItemsMovement.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/level/HidingBuyLiftFloor.h"
#include "game/level/LiftController.h"
#include "game/level/WellDonePanel.h"
#include "game/mining/MiningHpSetter.h"
#include "game/mining/MiningObjectMovement.h"
#include "game/mining/ScaleUpObject.h"
#include "game/mining/TestMiningObject.h"
#include "game/mining/TransformRotator.h"
#include "game/mining/WithItemsPartDestructableObject.h"
#include "game/player/Aqualung.h"
#include "game/player/CameraFollow.h"
#include "game/player/DepthMoverUI.h"
#include "game/player/StatisticController.h"
#include "game/player/UnderWaterEffect.h"
#include "game/progression/RewardItemCell.h"
#include "platform/AdNetwork.h"
#include "platform/DeviceFolders.h"
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

// ReefScene's SetUp and Open ask these two virtuals for the content folder and the scene, so
// overriding them is all it takes to run the inherited steering, riding and tapping on the shipped
// map. The helpers below read what the player would see: purchase points, label texts, counter
// rows and panels.
class ShippedMap : public ReefScene {
protected:
    std::string ContentRoot() const override { return std::string(SQ_CONTENT_DIR) + "/resources"; }
    std::string SceneName() const override { return "Map"; }

    // Returns null when no point is shown, which callers must check. With two shown it records a
    // failure and returns the later one; the check is an EXPECT because gtest's ASSERT macros need
    // a function that returns void.
    Game::HidingBuyLiftFloor* OnlyShownPurchasePoint() {
        Game::HidingBuyLiftFloor* shown = nullptr;
        for (auto* point : Engine::FindObjectsOfType<Game::HidingBuyLiftFloor>(true)) {
            // The search takes in more than what is on screen, so a point counts as shown only
            // when it and all its parents are active.
            if (!point->gameObject().activeInHierarchy()) continue;
            EXPECT_EQ(shown, nullptr) << "two purchase points at once";
            shown = point;
        }
        return shown;
    }
    // A missing object or a missing Text yields a marker with the path in it instead of null, so a
    // comparison fails with a message that says where the label should have been. It does not look
    // at whether the label is shown.
    static std::string TextAt(Transform* root, const char* path) {
        Transform* t = root->Find(path);
        Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }
    // The counter's shown rows, oldest first.
    static std::vector<std::string> CounterRows() {
        std::vector<std::string> rows;
        for (auto* cell : Engine::FindObjectsOfType<Game::RewardItemCell>()) {
            if (!cell->gameObject().activeInHierarchy()) continue;
            // Reward cells can sit under other parents too; only those directly under a
            // ResourceCounter are rows of the counter.
            if (!cell->transform().parent()->gameObject().GetComponent<Game::ResourceCounter>()) continue;
            rows.push_back(cell->GetText());
        }
        return rows;
    }
    // The panel that greets the diver back on the island blocks the screen until its button.
    void CloseWellDone() {
        auto* wellDone = Engine::FindObjectOfType<Game::WellDonePanel>();
        ASSERT_NE(wellDone, nullptr);
        // The panel may come up some frames after the ride ends, so the wait allows 120. The 30
        // frames after it let the panel finish scaling in, so that the tap lands on a button of
        // full size, and the last wait covers its closing.
        ASSERT_TRUE(FramesUntil([&] { return wellDone->IsShown(); }, 120));
        Frames(30);
        Tap(&wellDone->transform().Find("Panel/Ok")->gameObject());
        ASSERT_TRUE(FramesUntil([&] { return !wellDone->IsShown(); }, 60));
    }
    // Picks an object that can be mined now, with a height between -13 and -7 (within 3 of -10).
    // Wandering objects are left out, so the result stays where it was found. Null when nothing
    // matches.
    Game::TestMiningObject* ObjectOnFloor1() {
        for (auto* o : Engine::FindObjectsOfType<Game::TestMiningObject>())
            if (o->CanMining() && std::fabs(o->transform().position().y + 10) < 3 &&
                !o->gameObject().GetComponent<Game::MiningObjectMovement>())
                return o;
        return nullptr;
    }
};

// The parameter is a level id. Open writes it into the saved state as the current level before the
// map loads, so one scene serves both levels.
class EachShippedLevel : public ShippedMap, public ::testing::WithParamInterface<const char*> {};

// What every level shows on arrival, before anything is played.
TEST_P(EachShippedLevel, ShowsEveryBuiltPieceAndOnlyTheFirstLockedFloorsPurchasePoint) {
    Open(GetParam());
    ASSERT_TRUE(controller->IsCreated()) << Errors();
    Frames(2);  // the depth scale lays out at the end of the first frame

    Game::HidingBuyLiftFloor* point = OnlyShownPurchasePoint();
    ASSERT_NE(point, nullptr);
    auto* label = point->gameObject().GetComponentInChildren<TextMesh>();
    ASSERT_NE(label, nullptr);
    // Floor 1 can be reached without buying, so the first point for sale is floor 2's. The prices
    // are the shipped ones, 40 in the first level and 300 in the second, and must change here when
    // the content does.
    EXPECT_EQ(label->text, std::string(GetParam()) == "Level1" ? "Floor 2: 40" : "Floor 2: 300");

    auto* depthScale = Engine::FindObjectOfType<Game::DepthMoverUI>();
    ASSERT_NE(depthScale, nullptr);
    EXPECT_TRUE(depthScale->IsSetUp());
    EXPECT_GE(depthScale->Items().size(), 5u);

    auto* follow = Engine::FindObjectOfType<Game::CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_GT(follow->CurrentFactor(), 0.0f);
    EXPECT_LT(follow->CurrentFactor(), 1.0f) << "a factor of 1 or more snaps instead of easing";

    const auto mines = Engine::FindObjectsOfType<Game::TestMiningObject>();
    ASSERT_GE(mines.size(), 10u);
    for (auto* mine : mines)
        EXPECT_NE(mine->gameObject().GetComponentInChildren<Game::ScaleUpObject>(), nullptr)
            << mine->gameObject().name() << " does not pulse when hit";
    EXPECT_FALSE(Engine::FindObjectsOfType<Game::WithItemsPartDestructableObject>().empty());
    EXPECT_NE(Engine::FindObjectOfType<Game::MiningHpSetter>(), nullptr);
    EXPECT_NE(diver->gameObject().GetComponentInChildren<Game::Aqualung>(), nullptr);
    EXPECT_NE(diver->gameObject().GetComponent<Game::UnderWaterEffect>(), nullptr);
    for (const char* effect : {"Bubbles", "SinkingBubbles"}) {
        Transform* t = diver->transform().Find(effect);
        EXPECT_TRUE(t && t->gameObject().GetComponent<ParticleSystem>())
            << "no " << effect << " on the diver";
    }

    // Every text the map shows draws with the fonts: no glyph falls back to "?".
    ASSERT_TRUE(FontAtlas::Instance().Available()) << "install fonts-dejavu-core";
    std::vector<std::string> texts;
    for (auto* t : Engine::FindObjectsOfType<Text>(true))
        texts.push_back(t->text);
    for (auto* t : Engine::FindObjectsOfType<TextMesh>(true))
        texts.push_back(t->text);
    for (const std::string& text : texts)
        for (size_t i = 0; i < text.size();) {
            // NextCodepoint moves i past the character it reads, which may span several bytes;
            // that is why the loop has no step of its own. A line break is let through because it
            // is never drawn as a glyph.
            const char32_t cp = NextCodepoint(text, i);
            EXPECT_TRUE(cp == U'\n' || FontAtlas::Instance().HasGlyph(cp, false))
                << "no glyph for U+" << std::hex << uint32_t(cp) << " in \"" << text << "\"";
        }
}

// The art each level ships: rocks in several shapes and shades, glowing crystal clusters, a sky
// over the island, a shadow under the diver and limbs that move with the animator's state.
TEST_P(EachShippedLevel, DressesItsRocksCrystalsSkyAndDiver) {
    Open(GetParam());
    ASSERT_TRUE(controller->IsCreated()) << Errors();
    // Sets keep each value once, so their sizes count distinct shapes and shades however many
    // rocks share them.
    std::set<std::string> rockShapes, rockShades;
    int crystals = 0;
    for (auto* mine : Engine::FindObjectsOfType<Game::TestMiningObject>()) {
        const std::string& name = mine->gameObject().name();
        std::vector<MeshRenderer*> views;
        mine->gameObject().GetComponentsInChildren(views, true);
        for (auto* r : views) {
            if (name.starts_with("Rock")) {
                rockShapes.insert(MeshKindName(r->mesh));
                // The key joins the red and green values as text; blue takes no part, so two rocks
                // that differ in blue alone count as one shade.
                rockShades.insert(std::to_string(r->material.color.r) + std::to_string(r->material.color.g));
            } else if (name.starts_with("Crystal")) {
                EXPECT_EQ(r->mesh, MeshKind::Crystal) << name;
                EXPECT_EQ(r->material.shading, ShadingMode::Emissive) << name << " does not glow";
                // Counts meshes, not objects: a cluster of three adds 3. The later check that the
                // count is above 0 matters because the two expectations here would pass unnoticed
                // in a level without crystals.
                ++crystals;
            }
        }
    }
    EXPECT_GE(rockShapes.size(), 2u);
    EXPECT_GE(rockShades.size(), 3u) << "rocks of one or two colours read as a test scene";
    EXPECT_GT(crystals, 0);
    EXPECT_TRUE(RenderSettings::Active().sky);
    EXPECT_GT(RenderSettings::Active().rimStrength, 0.0f);
    EXPECT_NE(diver->gameObject().GetComponent<BlobShadow>(), nullptr);

    // Walking swings the arms and legs; standing still they all but rest.
    std::vector<PartSwing*> limbs;
    diver->gameObject().GetComponentsInChildren(limbs);
    ASSERT_GE(limbs.size(), 4u);
    auto* animator = diver->gameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Measures how far the first limb swings, in degrees. The first 30 frames let the limb settle
    // into the new state and are not measured; the next 40 are sampled for the lowest and highest
    // angle. Walking is measured before standing, so the second call also shows that the swing
    // dies down.
    auto spread = [&](bool run) {
        animator->SetBool("Run", run);
        Frames(30);
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            float a = limbs[0]->transform().localRotation().eulerAngles().x;
            // Euler angles run from 0 to 360, so a small backward swing reads as a large angle. A
            // swing between 350 and 10 degrees becomes -10 to 10, a spread of 20 instead of 340.
            a = a > 180 ? a - 360 : a;
            lo = std::min(lo, a), hi = std::max(hi, a);
        }
        return hi - lo;
    };
    EXPECT_GT(spread(true), 20.0f) << "the arm does not swing while walking";
    EXPECT_LT(spread(false), 10.0f) << "the arm swings while the diver stands";
}

// Runs each TEST_P of EachShippedLevel once per level, each time with a new fixture. The TEST_F
// cases on ShippedMap are not repeated; they name their level themselves or keep the saved one.
INSTANTIATE_TEST_SUITE_P(Levels, EachShippedLevel, ::testing::Values("Level1", "Level2"));

// Walking into the cabin opens the lift window with its floor display filled, and the direction
// the lift cannot go says why instead of showing an empty box.
TEST_F(ShippedMap, TheLiftWindowShowsTheFloorTheCabinIsAt) {
    Open();
    ASSERT_TRUE(SteerUntil({0, 1}, [this] { return lift->GetLiftWindow() != nullptr; })) << Errors();
    Transform& window = lift->GetLiftWindow()->transform();
    EXPECT_EQ(TextAt(&window, "FloorDisplay/Text"), "Floor 0");
    Transform* why = window.Find("UpBlackout/Why");
    ASSERT_NE(why, nullptr);
    // TextAt would return the words even if they were hidden, so being visible is checked on its
    // own.
    EXPECT_TRUE(why->gameObject().activeInHierarchy()) << "at the top the way up is shut";
    EXPECT_EQ(TextAt(&window, "UpBlackout/Why"), "AT THE TOP");
}

// Every HUD text lies wholly on screen and no two texts of the top row overlap, in a landscape
// window and in a phone-shaped one.
TEST_F(ShippedMap, EveryHudTextFitsTheScreenInBothShapes) {
    ASSERT_TRUE(FontAtlas::Instance().Available()) << "install fonts-dejavu-core";
    // Set before the scene opens, so that the HUD is laid out with these text widths from the
    // start. The boxes below are built from the widths that layout stores in each run.
    TextLayout::SetMeasurer(UiTextMeasurer());
    struct Box {
        std::string text;
        float x0, y0, x1, y1;
    };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetSize(w, h);
        // The scene is opened once, in the landscape shape. The second pass resizes the running
        // game, so it also tests that the HUD lays itself out again; the three frames give it time
        // to do so.
        if (!controller) Open();
        Frames(3);
        std::vector<UIDrawCommand> list;
        BuildUIDrawList(list);
        std::vector<Box> top, plates;
        for (const UIDrawCommand& c : list) {
            // Leaves out texts and tags that live in the world, plate shadows, and whatever is too
            // transparent to be seen.
            if (c.worldSpace || c.shadow || c.color.a < 0.05f) continue;
            if (c.kind == UIDrawCommand::Kind::Image) {
                Box box{"image", c.corners[0].x, c.corners[0].y, c.corners[2].x, c.corners[2].y};
                // Heights grow upwards, so the top row is whatever starts above 85% of the screen
                // height: 612 of 720, or 1088 of 1280. Images narrower than a pixel belong to
                // windows scaled to nothing.
                if (box.x1 - box.x0 >= 1 && box.y0 > h * 0.85f) plates.push_back(box);
                continue;
            }
            for (const TextRun& run : c.runs) {
                if (run.text.empty()) continue;
                // Takes two opposite corners of the run, its position and the point one run width
                // and one line height further, and maps both to the screen. The mapping may turn
                // an axis round, hence the min and max below.
                Vector3 a = c.TextToOutput(run.position),
                        b = c.TextToOutput({run.position.x + run.width, run.position.y + c.lineHeight});
                Box box{run.text, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                        std::max(a.y, b.y)};
                if (box.x1 - box.x0 < 1) continue;  // hidden by a zero scale
                // Allows one pixel over each edge for rounding.
                EXPECT_TRUE(box.x0 >= -1 && box.x1 <= w + 1 && box.y0 >= -1 && box.y1 <= h + 1)
                    << "\"" << run.text << "\" is cut at the screen edge: " << box.x0 << ".." << box.x1
                    << " x " << box.y0 << ".." << box.y1;
                if (box.y0 > h * 0.85f) top.push_back(box);
            }
        }
        // Each pair is compared once. Two boxes overlap when they cross on both axes; the
        // comparisons are strict, so texts spanning 0 to 100 and 100 to 150 merely touch and pass,
        // while 0 to 100 and 99 to 150 on the same line fail.
        for (size_t i = 0; i < top.size(); ++i)
            for (size_t j = i + 1; j < top.size(); ++j) {
                const Box &p = top[i], &q = top[j];
                EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1)
                    << "\"" << p.text << "\" overlaps \"" << q.text << "\"";
            }
        // Plates of the top row either hold one another (an icon on its plate) or stand apart.
        auto inside = [](const Box& p, const Box& q) {
            // True when p lies within q, give or take half a pixel. It is asked both ways round,
            // since the draw order does not say which is the larger: an icon at 14 to 40 on a
            // plate at 10 to 110 passes, a second plate at 100 to 200 fails.
            return p.x0 >= q.x0 - 0.5f && p.x1 <= q.x1 + 0.5f && p.y0 >= q.y0 - 0.5f && p.y1 <= q.y1 + 0.5f;
        };
        for (size_t i = 0; i < plates.size(); ++i)
            for (size_t j = i + 1; j < plates.size(); ++j) {
                const Box &p = plates[i], &q = plates[j];
                bool overlap = p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
                EXPECT_FALSE(overlap && !inside(p, q) && !inside(q, p))
                    << "top-row plates overlap: " << p.x0 << ".." << p.x1 << " and " << q.x0 << ".." << q.x1;
            }
    }
}

// Follows one wandering object for 720 frames and compares its place and facing with copies taken
// at the start.
TEST_F(ShippedMap, TheCrabWandersTurningAsItGoesAndCanBeMined) {
    Open("Level1");
    Game::MiningObjectMovement* crab = nullptr;
    for (auto* m : Engine::FindObjectsOfType<Game::MiningObjectMovement>())
        if (m->gameObject().GetComponent<Game::TestMiningObject>()) crab = m;
    ASSERT_NE(crab, nullptr) << "no wandering object that can be mined";
    ASSERT_NE(crab->gameObject().GetComponent<Game::TransformRotator>(), nullptr);
    const Vector3 start = crab->transform().position();
    const Quaternion facing = crab->transform().rotation();
    Frames(60 * 12);
    EXPECT_GT(Vector3::Distance(crab->transform().position(), start), 0.5f);
    // For unit quaternions the dot product is the cosine of half the angle between them, so below
    // 0.999 means a turn of more than about 5 degrees. The absolute value is needed because a
    // quaternion and its negative are the same rotation.
    EXPECT_LT(std::fabs(Quaternion::Dot(crab->transform().rotation(), facing)), 0.999f) << "it never turned";
    EXPECT_TRUE(crab->gameObject().GetComponent<Game::TestMiningObject>()->CanMining());
}

// Plays one round trip: a hit on floor 1 with its counter row and carried stack, then the ride up,
// the purchase of floor 2 and the offer of floor 3.
TEST_F(ShippedMap, AHitShowsPlusRowsTheStackShowsTheLoadAndTheWindowSellsTheFloorItShows) {
    Open("Level1");
    WalkIntoLift();
    Ride("Down", 1);
    Game::TestMiningObject* rock = ObjectOnFloor1();
    ASSERT_NE(rock, nullptr);
    // The damage is dealt directly, with the diver still in the cabin, so exactly one hit pays out
    // and the counter must show exactly one row.
    rock->TakeDamage(2);  // what one pickaxe swing does
    Frames(30);
    // The amount is read rather than written here, so the row and stack checks below hold whatever
    // the shipped rock pays.
    const double ore = Game::InventoryManager::GetItemCount("MiningItem");
    ASSERT_GT(ore, 0);
    const std::vector<std::string> rows = CounterRows();
    ASSERT_EQ(rows.size(), 1u);
    {  // over the diver's head, where the camera sees it
        Game::ResourceCounter* counter = diver->GetResourceCounter();
        const Vector3 head = Game::CameraController::Instance()->Camera()->WorldToScreenPoint(
            diver->transform().Find("Head")->position());
        // Corner 0 is the lower left and corner 2 the upper right, so their mean x is the row's
        // centre. It must be within 2 pixels of the head sideways, while its lower edge may be up
        // to 30 pixels off in height.
        Vector3 c[4];
        counter->transform().Find("Row0")->gameObject().GetComponent<RectTransform>()->GetWorldCorners(c);
        EXPECT_NEAR((c[0].x + c[2].x) / 2, head.x, 2.0f);
        EXPECT_NEAR(c[0].y, head.y, 30.0f);
    }
    EXPECT_EQ(rows[0], "+" + std::to_string(int(ore)));

    auto* stack = Engine::FindObjectOfType<Game::MovingStackItems>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->CurrentNumberVisibleResources(),
              Game::MovingStackItems::TargetModelCount(int(ore), 50, 10));
    // The stack reports a number of its own, so the active models are counted as well to show that
    // the two agree.
    int shown = 0;
    for (Transform* child : stack->transform().children())
        shown += child->gameObject().activeSelf();
    EXPECT_EQ(shown, stack->CurrentNumberVisibleResources());
    // The stack hangs behind the diver and catches up with a lag.
    auto* follow = Engine::FindObjectOfType<Game::StackItemsMovement>();
    ASSERT_NE(follow, nullptr);
    EXPECT_LT(Vector3::Distance(follow->transform().position(), diver->transform().position()), 3.0f);

    Ride("Up", 0);
    CloseWellDone();
    // 100 covers floor 2's price of 40 but not floor 3's 150. The well-done panel has to be closed
    // first, as it blocks the screen.
    Game::InventoryManager::AddToItem("Money", 100);
    Game::HidingBuyLiftFloor* point = OnlyShownPurchasePoint();
    ASSERT_NE(point, nullptr);
    // Sets the diver on the point instead of steering there; the frames that follow let the point
    // notice him and open its window.
    diver->transform().SetPosition(point->transform().position());
    Frames(3);
    Game::BuyLiftFloorWindow* window = point->GetWindow();
    ASSERT_NE(window, nullptr) << Errors();
    EXPECT_EQ(TextAt(&window->transform(), "BuyView/Label"), "Floor 2");
    EXPECT_EQ(TextAt(&window->transform(), "BuyView/Cost/Price"), "40");
    Tap(&window->transform().Find("BuyView/Buy")->gameObject());
    EXPECT_TRUE(controller->GetLiftController()->IsFloorUnlocked(2));
    Frames(2);
    // Looked up again because a different point must be showing now. The helper also fails if
    // floor 2's point is still there beside floor 3's.
    point = OnlyShownPurchasePoint();
    ASSERT_NE(point, nullptr) << "the next floor's point never appeared";
    EXPECT_EQ(point->gameObject().GetComponentInChildren<TextMesh>()->text, "Floor 3: 150");
}

// Starts with ore already in the inventory, so the stack must be built from the stored count and
// not from a hit. Open loads the inventory again, and the 60000 must survive that.
TEST_F(ShippedMap, ALargeSavedLoadShowsAFullStackAndItsExchangeIsCountedInThousands) {
    Game::InventoryManager::Load();
    Game::InventoryManager::AddToItem("MiningItem", 60000);
    Open("Level1");
    auto* stack = Engine::FindObjectOfType<Game::MovingStackItems>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->CurrentNumberVisibleResources(), 10);

    auto* exchanger = Engine::FindObjectOfType<Game::ExchangerResources>();
    ASSERT_NE(exchanger, nullptr);
    diver->transform().SetPosition(exchanger->transform().position());
    // The exchange may take many frames, so the wait allows up to 1800 and ends when the ore is
    // gone.
    ASSERT_TRUE(FramesUntil([] { return Game::InventoryManager::GetItemCount("MiningItem") == 0; }, 60 * 30))
        << Game::InventoryManager::GetItemCount("MiningItem") << " ore left";
    std::vector<std::string> rows = CounterRows();
    ASSERT_FALSE(rows.empty());
    // 60000 ore at 3 money each. The newest counter row shortens the sum to 180K, while the panel
    // checked below spells it out.
    EXPECT_EQ(Game::InventoryManager::GetItemCount("Money"), 180000);
    EXPECT_EQ(rows.back(), "+180K") << "the money paid, formatted";
    // The head-up panels show held counts whole, without postfixes.
    EXPECT_EQ(TextAt(&Hud("Inventory/Money")->transform(), "Text"), "180000");
}

TEST_F(ShippedMap, TheWellDoneButtonAsksForAnInterstitialAndPlayTimeFollowsGameTime) {
    Open("Level1");
    Game::StatisticController::Activate();  // as start-up does, from the shipped template
    EXPECT_EQ(Lines("could not instantiate prefab", LogType::Error), 0u) << Errors();
    // Both clocks are read at the same moment and only their growth is compared, so neither the
    // time before this point nor play time already saved matters.
    const float startTime = Time::time();
    const float startPlayed =
        SaveManagerPackage::GameStateManager::GameState().StatisticState.TotalTimeInGameInSeconds;

    WalkIntoLift();
    Ride("Down", 1);
    Ride("Up", 0);
    auto* wellDone = Engine::FindObjectOfType<Game::WellDonePanel>();
    ASSERT_NE(wellDone, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return wellDone->IsShown(); }, 120));
    Frames(30);
    // Earlier events may have logged interstitial lines too, so the count is taken just before the
    // tap and has to rise.
    const size_t asked = Lines("Interstitial", LogType::Log);
    Tap(&wellDone->transform().Find("Panel/Ok")->gameObject());
    EXPECT_GT(Lines("Interstitial", LogType::Log), asked) << "the button asked for no interstitial";
    EXPECT_TRUE(FramesUntil([&] { return !wellDone->IsShown(); }, 60));

    const float played =
        SaveManagerPackage::GameStateManager::GameState().StatisticState.TotalTimeInGameInSeconds -
        startPlayed;
    EXPECT_NEAR(played, Time::time() - startTime, 0.1f);
    // Without this, a counter and a clock that both stood still would pass the comparison above.
    EXPECT_GT(played, 3.0f);
}

// The banner strip of the ad network sits at the bottom of the map and keeps its taps from
// the joystick; the after-dive interstitial covers the screen with its placeholder until it
// closes, and the banner comes back.
TEST_F(ShippedMap, TheBannerTakesTheTapsOnItAndTheAfterDiveAdCoversItUntilItCloses) {
    Open("Level1");
    Frames(2);
    ASSERT_TRUE(ZUV::ADS::AdsManager::GetBannerVisible());
    auto* screen = ZUV::ADS::AdScreen::Ensure();
    ASSERT_NE(screen->banner(), nullptr);
    ASSERT_TRUE(screen->banner()->activeInHierarchy());
    Vector3 c[4];
    screen->banner()->GetComponent<RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[0].y, 0, 1) << "at the bottom edge";
    const Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    auto* joystick = Engine::FindObjectOfType<FloatingJoystick>();
    ASSERT_NE(joystick, nullptr);
    // The press on open map is the control: it shows that the same gesture does drag the joystick,
    // so the still joystick under the banner is the banner's doing.
    for (auto [at, drags] : {std::pair{centre, false}, std::pair{Vector2{400, 400}, true}}) {
        ScriptedInput press;
        press.Down(at).MoveTo(at + Vector2{60, 0}, 6).Up();
        // The drag is checked while the finger is still down. The six frames after the check let
        // it lift before press goes out of scope and the next press begins.
        Frames(4);
        EXPECT_EQ(joystick->IsDragging(), drags) << at.x << ", " << at.y;
        Frames(6);
    }

    // The outcome has to be set before the well-done button is tapped, since that tap is what asks
    // for the ad.
    sq::platform::AdNetwork::Script(sq::platform::AdFormat::Interstitial, sq::platform::AdOutcome::Completed);
    WalkIntoLift();
    Ride("Down", 1);
    Ride("Up", 0);
    CloseWellDone();
    ASSERT_NE(screen->fullscreen(), nullptr);
    EXPECT_TRUE(screen->fullscreen()->activeInHierarchy()) << "the placeholder ad is on screen";
    EXPECT_FALSE(screen->banner()->activeInHierarchy());
    EXPECT_TRUE(FramesUntil([&] { return !ZUV::ADS::Core::AdsInterop::isFullscreenAdVisible(); }, 120));
    // The network reports the ad closed first; two more frames let the ad screen hide the
    // placeholder and bring the banner back.
    Frames(2);
    EXPECT_FALSE(screen->fullscreen()->activeInHierarchy());
    EXPECT_TRUE(screen->banner()->activeInHierarchy()) << "the banner is back";
}

// With no paid interstitial (no fill), the after-dive ad is the house ad: the network shows
// the promotion the house-ad update applied, here a fresh cached one.
TEST_F(ShippedMap, WithNoPaidAdTheAfterDiveAdIsTheHouseAdWithItsHeadlineAndText) {
    namespace net = sq::platform;
    using ZUV::ADS::LastPageAd;
    // The process id in the name keeps test processes running side by side out of each other's
    // cache.
    const auto cache = std::filesystem::temp_directory_path() / ("sq-house-ad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(cache);
    net::DeviceFolders::SetTemporaryCachePath(cache.string());
    const ZUV::ADS::LastPageAdContent promo{"Sea & Stone", "Build a harbour stone by stone.",
                                            "https://seaquarry.invalid/stone", "", ""};
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything reads the file. The time stamp on the next line is what makes the cached promotion
    // count as fresh.
    std::ofstream(LastPageAd::CachePath()) << promo.ToJson();
    ZUV::Utility::Utils::SetCurrentTimeToPref(LastPageAd::updateTimePref);
    // This is a copy; nothing changes until Configure. A fill of 0 leaves no paid ad to show, and
    // an interval of 0 keeps the ad from being held back for coming too soon. The manager is shut
    // down first and created again afterwards, so that it starts with these settings and the
    // cached promotion.
    net::AdNetworkSettings settings = net::AdNetwork::settings();
    settings.test_ads = false;
    settings.fill = 0;
    settings.interstitial_interval = 0;
    ZUV::ADS::AdsManager::Shutdown();
    net::AdNetwork::Configure(settings);
    net::AdNetwork::Reset();
    ZUV::ADS::AdsManager::CreateManager();

    Open("Level1");
    Frames(2);
    EXPECT_GT(Lines("Last Page Ad init from cache", LogType::Log), 0u) << Errors();
    WalkIntoLift();
    Ride("Down", 1);
    Ride("Up", 0);
    CloseWellDone();
    auto* screen = ZUV::ADS::AdScreen::Ensure();
    ASSERT_NE(screen->fullscreen(), nullptr);
    ASSERT_TRUE(screen->fullscreen()->activeInHierarchy()) << "no ad at all on screen";
    EXPECT_TRUE(net::AdNetwork::showingHouseAd());
    // Gathers every label on the ad and searches them, so the check does not depend on the ad's
    // layout or the order of its texts.
    std::vector<Text*> labels;
    screen->fullscreen()->GetComponentsInChildren<Text>(labels);
    std::vector<std::string> texts;
    for (auto* t : labels)
        texts.emplace_back(t->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), promo.headline), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), promo.adText), texts.end());
    EXPECT_TRUE(FramesUntil([&] { return !ZUV::ADS::Core::AdsInterop::isFullscreenAdVisible(); }, 120));
    EXPECT_EQ(ZUV::ADS::AdsManager::GetInfoLastActiveAd(ZUV::ADS::AdKind::Interstitial), "LastPage");
    // The cache path is let go before its folder is deleted.
    net::DeviceFolders::SetTemporaryCachePath({});
    std::filesystem::remove_all(cache);
}

}  // namespace
}  // namespace sq::test

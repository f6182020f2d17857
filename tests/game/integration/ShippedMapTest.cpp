// The game's own Map scene and levels, from content/, played headless: what the player sees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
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
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

class ShippedMap : public ReefScene {
protected:
    std::string ContentRoot() const override { return std::string(SQ_CONTENT_DIR) + "/resources"; }
    std::string SceneName() const override { return "Map"; }

    Game::HidingBuyLiftFloor* OnlyShownPurchasePoint() {
        Game::HidingBuyLiftFloor* shown = nullptr;
        for (auto* point : Engine::FindObjectsOfType<Game::HidingBuyLiftFloor>(true)) {
            if (!point->gameObject().activeInHierarchy()) continue;
            EXPECT_EQ(shown, nullptr) << "two purchase points at once";
            shown = point;
        }
        return shown;
    }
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
            if (!cell->transform().parent()->gameObject().GetComponent<Game::ResourceCounter>()) continue;
            rows.push_back(cell->GetText());
        }
        return rows;
    }
    // The panel that greets the diver back on the island blocks the screen until its button.
    void CloseWellDone() {
        auto* wellDone = Engine::FindObjectOfType<Game::WellDonePanel>();
        ASSERT_NE(wellDone, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return wellDone->IsShown(); }, 120));
        Frames(30);
        Tap(&wellDone->transform().Find("Panel/Ok")->gameObject());
        ASSERT_TRUE(FramesUntil([&] { return !wellDone->IsShown(); }, 60));
    }
    Game::TestMiningObject* ObjectOnFloor1() {
        for (auto* o : Engine::FindObjectsOfType<Game::TestMiningObject>())
            if (o->CanMining() && std::fabs(o->transform().position().y + 10) < 3 &&
                !o->gameObject().GetComponent<Game::MiningObjectMovement>())
                return o;
        return nullptr;
    }
};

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
            const char32_t cp = NextCodepoint(text, i);
            EXPECT_TRUE(cp == U'\n' || FontAtlas::Instance().HasGlyph(cp, false))
                << "no glyph for U+" << std::hex << uint32_t(cp) << " in \"" << text << "\"";
        }
}

INSTANTIATE_TEST_SUITE_P(Levels, EachShippedLevel, ::testing::Values("Level1", "Level2"));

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
    EXPECT_LT(std::fabs(Quaternion::Dot(crab->transform().rotation(), facing)), 0.999f) << "it never turned";
    EXPECT_TRUE(crab->gameObject().GetComponent<Game::TestMiningObject>()->CanMining());
}

TEST_F(ShippedMap, AHitShowsPlusRowsTheStackShowsTheLoadAndTheWindowSellsTheFloorItShows) {
    Open("Level1");
    WalkIntoLift();
    Ride("Down", 1);
    Game::TestMiningObject* rock = ObjectOnFloor1();
    ASSERT_NE(rock, nullptr);
    rock->TakeDamage(2);  // what one pickaxe swing does
    Frames(30);
    const double ore = Game::InventoryManager::GetItemCount("MiningItem");
    ASSERT_GT(ore, 0);
    const std::vector<std::string> rows = CounterRows();
    ASSERT_EQ(rows.size(), 1u);
    {  // over the diver's head, where the camera sees it
        Game::ResourceCounter* counter = diver->GetResourceCounter();
        const Vector3 head = Game::CameraController::Instance()->Camera()->WorldToScreenPoint(
            diver->transform().Find("Head")->position());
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
    Game::InventoryManager::AddToItem("Money", 100);
    Game::HidingBuyLiftFloor* point = OnlyShownPurchasePoint();
    ASSERT_NE(point, nullptr);
    diver->transform().SetPosition(point->transform().position());
    Frames(3);
    Game::BuyLiftFloorWindow* window = point->GetWindow();
    ASSERT_NE(window, nullptr) << Errors();
    EXPECT_EQ(TextAt(&window->transform(), "BuyView/Label"), "Floor 2");
    EXPECT_EQ(TextAt(&window->transform(), "BuyView/Cost/Price"), "40");
    Tap(&window->transform().Find("BuyView/Buy")->gameObject());
    EXPECT_TRUE(controller->GetLiftController()->IsFloorUnlocked(2));
    Frames(2);
    point = OnlyShownPurchasePoint();
    ASSERT_NE(point, nullptr) << "the next floor's point never appeared";
    EXPECT_EQ(point->gameObject().GetComponentInChildren<TextMesh>()->text, "Floor 3: 150");
}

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
    ASSERT_TRUE(FramesUntil([] { return Game::InventoryManager::GetItemCount("MiningItem") == 0; }, 60 * 30))
        << Game::InventoryManager::GetItemCount("MiningItem") << " ore left";
    std::vector<std::string> rows = CounterRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Game::InventoryManager::GetItemCount("Money"), 180000);
    EXPECT_EQ(rows.back(), "+180K") << "the money paid, formatted";
    // The head-up panels show held counts whole, without postfixes.
    EXPECT_EQ(TextAt(&Hud("Inventory/Money")->transform(), "Text"), "180000");
}

TEST_F(ShippedMap, TheWellDoneButtonAsksForAnInterstitialAndPlayTimeFollowsGameTime) {
    Open("Level1");
    Game::StatisticController::Activate();  // as start-up does, from the shipped template
    EXPECT_EQ(Lines("could not instantiate prefab", LogType::Error), 0u) << Errors();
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
    const size_t asked = Lines("Interstitial", LogType::Log);
    Tap(&wellDone->transform().Find("Panel/Ok")->gameObject());
    EXPECT_GT(Lines("Interstitial", LogType::Log), asked) << "the button asked for no interstitial";
    EXPECT_TRUE(FramesUntil([&] { return !wellDone->IsShown(); }, 60));

    const float played =
        SaveManagerPackage::GameStateManager::GameState().StatisticState.TotalTimeInGameInSeconds -
        startPlayed;
    EXPECT_NEAR(played, Time::time() - startTime, 0.1f);
    EXPECT_GT(played, 3.0f);
}

}  // namespace
}  // namespace sq::test

/*
 * Plays out what happens when a diver's tank runs empty: the end-of-air signal, the lose panel,
 * and then either giving up or carrying on after a rewarded ad. The fixture builds the tank, the
 * sinking controller and the panel around the diver, and leaves the tank just short of empty.
 * Tests tick it down to zero, press the panel's buttons directly and step simulated time. They
 * then read the outcome from the diver's motion state, the inventory, the statistics and two
 * signal counters. Set-up order matters, since later objects take pointers to earlier ones.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "AirTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/player/LosePanel.h"
#include "game/player/ShowSinkingController.h"

using namespace sq;
using namespace sq::test;
using Game::InventoryManager;

namespace {

// A diver swimming on floor 1 with 40 mined items, its tank nearly empty, and the lose panel.
struct Sinking : AirTest {
    // Both the diver's starting place and the spot where giving up must bring it back.
    static constexpr Vector3 kReturnPoint{0, 1, 0};

    void SetUp() override {
        AirTest::SetUp();
        MakeGround();
        MakeDiver(kReturnPoint, false);
        MakeGauge(&diver->transform());
        MakeLift();
        tank = std::make_unique<Game::DivingAirTank>(gauge, lift, Game::DivingAirTankData{}, 0.3f, 0.5f, 1);
        diver->Init(joystick, tank.get(), gauge, nullptr);
        // The 0.5 is how many seconds the sinking stays on show after giving up; the tests look
        // just before and just after it.
        sinking = std::make_unique<Game::ShowSinkingController>(0.5f, tank.get(), diver, lift);
        MakePanel();
        // The handlers capture this, so the connections are held in members of the fixture.
        endAir_ = Game::DivingAirTank::OnEndAir().Connect([this] { ++endAirCount; });
        endDiving_ = Game::GameController::OnEndDiving().Connect([this] { ++endDivingCount; });

        InventoryManager::AddToItem(InventoryManager::TestItemId, 40);
        diver->transform().SetPosition({0, -15, 0});
        // The diver is placed first and then stepped once, so that the gauge reads floor 1 before
        // the tank is drained.
        diver->ChangeMotion(State::InWater);
        Step();
        ASSERT_EQ(gauge->CurrentFloor(), 1);
        tank->DoUpdate(9.9f);  // a moment of air left
    }
    // The sinking controller was given the tank, diver and lift, which belong to the base fixture,
    // so it goes while they still exist.
    void TearDown() override {
        sinking.reset();
        AirTest::TearDown();
    }
    // Builds the panel closed, at scale zero with a transparent, disabled fade, so that the tests
    // can see it open.
    void MakePanel() {
        Engine::ConstructionScope scope;
        GameObject* root = GameObject::Create("LosePanel");
        panelTransform = &GameObject::Create("Panel", &root->transform())->transform();
        panelTransform->SetLocalScale(Vector3::zero());
        fade = GameObject::Create("Fade", &root->transform())->AddComponent<Image>();
        fade->SetAlpha(0);
        fade->SetEnabled(false);
        closeBtn = GameObject::Create("GiveUp", panelTransform)->AddComponent<Button>();
        rewardBtn = GameObject::Create("Continue", panelTransform)->AddComponent<Button>();
        panel = root->AddComponent<Game::LosePanel>();
        // Each "$ref" name in the JSON is matched with a row of the table below it, so the two
        // must be changed together.
        SetFields(
            panel,
            R"({"_panel": {"$ref": "panel"}, "_fadeImage": {"$ref": "fade"}, "_joystick": {"$ref": "stick"},
                              "_closeBtn": {"$ref": "close"}, "_rewardBtn": {"$ref": "reward"}})",
            {{"panel", panelTransform},
             {"fade", fade},
             {"stick", static_cast<Object*>(joystick)},
             {"close", closeBtn},
             {"reward", rewardBtn}});
        panel->Init(tank.get(), sinking.get(), diver);
    }
    // Ticks until the tank is empty (at most a second).
    void RunOutOfAir() {
        for (int i = 0; i < 60 && tank->CurrentCapacity() > 0; ++i)
            Step();
        ASSERT_EQ(tank->CurrentCapacity(), 0);
    }
    // Runs 60 steps a second, rounded to the nearest step: 0.4 s gives 24 and 5.1 s gives 306.
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
    bool PanelUp() const { return panel->IsShown(); }

    std::unique_ptr<Game::ShowSinkingController> sinking;
    Game::LosePanel* panel = nullptr;
    Transform* panelTransform = nullptr;
    Image* fade = nullptr;
    Button* closeBtn = nullptr;
    Button* rewardBtn = nullptr;
    int endAirCount = 0;
    int endDivingCount = 0;
    ScopedConnection endAir_;
    ScopedConnection endDiving_;
};

}  // namespace

TEST_F(Sinking, EmptyTankShowsThePanelOnceAndTheDiverSinks) {
    RunOutOfAir();
    EXPECT_EQ(endAirCount, 1);
    EXPECT_TRUE(PanelUp());
    EXPECT_FALSE(joystick->enabled()) << "the stick must not steer behind the panel";
    EXPECT_EQ(diver->MotionState(), State::Sinking);
    Seconds(0.4f);
    EXPECT_NEAR(panelTransform->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(fade->GetAlpha(), 0.3f, 1e-4f);
    // The empty tank goes on being ticked here, so a signal sent on each tick would raise the
    // count above 1.
    Seconds(2);
    EXPECT_EQ(endAirCount, 1) << "waiting with the panel up announces nothing more";
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(MiningItems(), 40) << "nothing is taken before the player decides";
}

TEST_F(Sinking, GivingUpTakesTheItemsCountsTheDeathAndPutsTheDiverBackOnTheIsland) {
    RunOutOfAir();
    Seconds(0.5f);
    closeBtn->onClick.Invoke();
    EXPECT_EQ(MiningItems(), 0);
    EXPECT_EQ(Statistics().PlayerDieCount, 1);
    // 0.4 s falls between the end of the 0.3 s fade and the end of the 0.5 s sinking, so the panel
    // is gone while the diver still sinks.
    Seconds(0.4f);
    EXPECT_EQ(diver->MotionState(), State::Sinking) << "the sinking is shown for 0.5 s";
    EXPECT_EQ(endDivingCount, 0);
    EXPECT_TRUE(joystick->enabled()) << "the fade ended after 0.3 s";
    EXPECT_FALSE(PanelUp());
    EXPECT_NEAR(panelTransform->localScale().x, 0, 1e-4f);
    // Now 0.55 s after the press, just past the sinking time.
    Seconds(0.15f);
    EXPECT_EQ(diver->MotionState(), State::InGround);
    EXPECT_LE(Vector3::Distance(diver->transform().position(), kReturnPoint), 0.2f)
        << "standing at the return point";
    EXPECT_EQ(lift->CurrentFloorIndex(), 0);
    EXPECT_TRUE(lift->IsWaiting());
    EXPECT_EQ(endDivingCount, 1);
    EXPECT_EQ(Statistics().PlayerDieCount, 1);

    Seconds(5.1f);
    EXPECT_EQ(gauge->CurrentFloor(), 0);
    EXPECT_EQ(tank->CurrentCapacity(), 10) << "back at the surface the tank refills";
    EXPECT_EQ(endAirCount, 1);
}

TEST_F(Sinking, ARewardedAdRefillsTheTankAndTheDiverSwimsOnWithItsItems) {
    RunOutOfAir();
    Seconds(0.3f);
    // Depth after 0.3 s of sinking. A diver sent back to the island, at height 1, would fail the
    // comparison with it below.
    float sankTo = diver->transform().position().y;
    rewardBtn->onClick.Invoke();
    Seconds(0.1f);
    EXPECT_TRUE(PanelUp()) << "the ad is still playing";
    Seconds(0.6f);
    EXPECT_GT(tank->CurrentCapacity(), 9.5f) << "refilled (and draining again)";
    EXPECT_EQ(diver->MotionState(), State::InWater);
    EXPECT_LT(diver->transform().position().y, sankTo + 0.5f) << "swims on where it sank, not at the island";
    EXPECT_EQ(MiningItems(), 40);
    EXPECT_EQ(Statistics().PlayerDieCount, 0) << "a continued dive is no death";
    Seconds(0.4f);
    EXPECT_FALSE(PanelUp());
    EXPECT_TRUE(joystick->enabled());
    EXPECT_EQ(endDivingCount, 0);
}

TEST_F(Sinking, AFailedAdLeavesThePanelUpAndGivingUpStillWorks) {
    // Set before the button is pressed; the one-second wait below is well past the 0.2 s given
    // here.
    ZUV::ADS::AdsManager::SetRewardedOutcome(ZUV::ADS::AdsManager::RewardedOutcome::FailedToShow, 0.2f);
    RunOutOfAir();
    rewardBtn->onClick.Invoke();
    Seconds(1);
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(diver->MotionState(), State::Sinking);
    EXPECT_EQ(tank->CurrentCapacity(), 0);
    closeBtn->onClick.Invoke();
    Seconds(0.6f);
    EXPECT_EQ(diver->MotionState(), State::InGround);
    EXPECT_EQ(Statistics().PlayerDieCount, 1);
}

TEST_F(Sinking, WhileThePanelIsUpAPauseTakesAndSavesTheItemsAndFocusLossGivesThemBack) {
    Engine::SetApplicationPause(true);
    Engine::SetApplicationPause(false);
    EXPECT_EQ(MiningItems(), 40) << "no panel, no effect";

    RunOutOfAir();
    Engine::SetApplicationPause(true);
    EXPECT_EQ(MiningItems(), 0);
    // Reads the stored text, not the live state, to prove that the save was made after the items
    // were taken.
    auto saved =
        nlohmann::json::parse(PlayerPrefs::GetString(SaveManagerPackage::SaveManager::GameStateSaveKey));
    EXPECT_EQ(saved["InventoryState"]["inventoryItemDatas"]["MiningItem"].get<double>(), 0);
    Engine::SetApplicationPause(false);
    Engine::SetApplicationFocus(false);
    EXPECT_EQ(MiningItems(), 40);
    Engine::SetApplicationFocus(true);
}

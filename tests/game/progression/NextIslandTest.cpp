// The next island in the shipped map: its purchase point shows once every floor of Level 1 is
// open, the window sells Level 2 for its price, and the ride on the boat reloads the map with
// Level 2 current and saved.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/level/LevelData.h"
#include "game/player/CameraFollow.h"
#include "game/progression/ConditionManager.h"
#include "game/progression/ObjectMovement.h"
#include "game/upgrades/GameFactoryUI.h"
#include "game/upgrades/ToolTip.h"
#include "tests/game/progression/ShippedMap.h"

namespace sq::test {
namespace {

using View = Game::BuyNextLevelWindow::View;
using MapManagerPackage::MapProgressManager;
using MapManagerPackage::MapProgressType;

constexpr double kLevel2Price = 3000;
// The window's authored price colours, #FFD23F and #FF5050.
const Color kPriceColor{1, 0xD2 / 255.f, 0x3F / 255.f, 1};
const Color kShortColor{1, 0x50 / 255.f, 0x50 / 255.f, 1};

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-3f;
}

class NextIsland : public ShippedMap {
protected:
    // From a first start to Level 2's window open for sale with `money` held.
    void UpToTheWindow(double money) {
        Start();
        BuyAllFloors();
        SetMoney(money);  // an inventory change: the conditions are asked again
        ASSERT_TRUE(Point()->GetNextLevelObject()->activeSelf()) << "every floor is open";
        ASSERT_TRUE(WalkOntoPoint()) << "the diver never reached the point; it stands at "
                                     << Diver()->WorldPosition().x << ", " << Diver()->WorldPosition().z;
    }
    SaveManagerPackage::LevelState& Level2() { return *State().LevelStates.States.Find("Level2"); }
};

TEST_F(NextIsland, FirstStartOpensTheDefaultMapAndItsFirstSaveHoldsLevel2AndTheScene) {
    Start();
    EXPECT_EQ(MapManagerPackage::MapSwitchManager::MapSwitchName(), "Map");
    EXPECT_EQ(MapProgressManager::CurrentMapProgressType(), MapProgressType::Play);
    EXPECT_EQ(LevelId(), "Level1");
    EXPECT_FALSE(Point()->GetNextLevelObject()->activeSelf()) << "hidden until Level 2 unlocks";
    // The scene-load save, in the saved layout: the unbought Level 2 after Level 1.
    const std::string saved = Saved();
    EXPECT_NE(saved.find(R"("MapSwitchState":{"CurrentScene":"Map"},)"), std::string::npos) << saved;
    const size_t level1 = saved.find(R"("Level1":{"Id":"Level1","IsPurchased":true,)");
    const size_t level2 = saved.find(
        R"("Level2":{"Id":"Level2","IsPurchased":false,"OpenFloorIndices":[],"MiningObjectStates":{"States":{}}}},)"
        R"("CurrentLevelStateId":"Level1"})");
    ASSERT_NE(level1, std::string::npos) << saved;
    ASSERT_NE(level2, std::string::npos) << saved;
    EXPECT_LT(level1, level2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(NextIsland, ThePointShowsOnceEveryFloorIsOpenAndAgainAfterARestart) {
    Start();
    Game::LiftController* lifts = Controller()->GetLiftController();
    Game::BuyLiftFloorData floor;
    while (lifts->TryGetLockFloorData(floor)) {
        EXPECT_FALSE(Point()->GetNextLevelObject()->activeSelf())
            << "floor " << floor.Index << " still locked";
        Game::InventoryManager::AddToItem("Money", floor.Cost.Count);
        ASSERT_TRUE(lifts->TryBuyFloorData(floor));
    }
    EXPECT_FALSE(Point()->GetNextLevelObject()->activeSelf()) << "no condition update since the last floor";
    Conditions::ConditionManager::UpdateCondition();
    EXPECT_TRUE(Point()->GetNextLevelObject()->activeSelf());

    // Restarted with every floor open and nothing changed since: the point is there at once.
    int loads = 0;
    ScopedConnection loaded = SceneManager::sceneLoaded().Connect([&](Scene*, LoadSceneMode) { ++loads; });
    MapManagerPackage::MapSwitchManager::Reload();
    ASSERT_TRUE(WaitForMap());
    ASSERT_EQ(loads, 1);
    EXPECT_TRUE(Point()->GetNextLevelObject()->activeSelf());
}

TEST_F(NextIsland, ShortOfMoneyTheWindowShowsThePriceInRedAndTheTooltipAndSellsNothing) {
    UpToTheWindow(kLevel2Price - 1);
    Game::BuyNextLevelWindow* window = Point()->GetWindow();
    EXPECT_EQ(window->CurrentView(), View::ForSale);
    EXPECT_FALSE(ZUV::ADS::AdsManager::GetBannerVisible()) << "the banner hides while the window is open";
    Text* price = window->transform().Find("BuyView/Price/Amount")->gameObject().GetComponent<Text>();
    EXPECT_EQ(price->text, "3000");
    EXPECT_TRUE(Near(price->color, kShortColor));
    TapWindow("BuyView/Buy");
    EXPECT_FALSE(Level2().IsPurchased);
    EXPECT_EQ(Money(), kLevel2Price - 1);
    EXPECT_EQ(Point()->GetWindow()->CurrentView(), View::ForSale);
    auto* tip = window->transform().Find("Tip")->gameObject().GetComponent<CanvasGroup>();
    Frames(10);
    EXPECT_GT(tip->alpha, 0) << "the tooltip says the money is short";
}

TEST_F(NextIsland, ExactlyThePriceBuysOnceAndAStrayRepeatChargesNothing) {
    UpToTheWindow(kLevel2Price);
    Game::BuyNextLevelWindow* window = Point()->GetWindow();
    Text* price = window->transform().Find("BuyView/Price/Amount")->gameObject().GetComponent<Text>();
    EXPECT_TRUE(Near(price->color, kPriceColor));
    TapWindow("BuyView/Buy");
    EXPECT_TRUE(Level2().IsPurchased);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(window->CurrentView(), View::Bought);
    EXPECT_EQ(State().LevelStates.CurrentLevelStateId, "Level1") << "bought is not moved";

    // A second press (the button is hidden now, so straight at the handler) is ignored.
    SetMoney(kLevel2Price);
    window->OnBuyButtonClicked();
    EXPECT_EQ(Money(), kLevel2Price);

    // The level stays bought: leaving and coming back offers the ride.
    ASSERT_TRUE(WalkOffPoint());
    EXPECT_TRUE(ZUV::ADS::AdsManager::GetBannerVisible()) << "and shows again once it closes";
    ASSERT_TRUE(WalkOntoPoint());
    EXPECT_EQ(Point()->GetWindow()->CurrentView(), View::Bought);
    EXPECT_EQ(Money(), kLevel2Price);
}

TEST_F(NextIsland, TheRideSailsTheDiverOffAndTheReloadOpensLevel2WithItSaved) {
    std::vector<std::string> events;
    ScopedConnection analytics = ZUV::AnalyticsManager::OnLogEvent().Connect(
        [&](const std::string& name, const ZUV::AnalyticsFields* fields) {
            if (name == "LogScreen" && fields && fields->count("message"))
                events.push_back(std::get<std::string>(fields->at("message")));
        });
    UpToTheWindow(kLevel2Price);
    TapWindow("BuyView/Buy");
    Frames(600);  // past the save spacing, so the reload's scene-load save writes

    Game::ObjectMovement* boat = Engine::FindObjectOfType<Game::ObjectMovement>();
    const Vector3 dock = boat->transform().position();
    TapWindow("MoveView/Move");
    EXPECT_EQ(Point()->GetWindow(), nullptr) << "the window closes for the ride";
    EXPECT_EQ(State().LevelStates.CurrentLevelStateId, "Level2");
    EXPECT_EQ(std::count(events.begin(), events.end(), "MoveToIsland;ToLevel:Level2;"), 1);
    EXPECT_EQ(Diver()->transform().parent(), &GameObject::Find("Deck")->transform());
    EXPECT_EQ(Diver()->MotionState(), Game::Player::PlayerMotionStateType::None);
    auto* camera = Engine::FindObjectOfType<Game::CameraFollow>();
    EXPECT_EQ(camera->CurrentTarget(), &boat->transform()) << "the camera follows the boat";

    // The boat moves at most speed x dt each frame, straight at its destination.
    Vector3 last = boat->transform().position();
    float farthestStep = 0;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        Vector3 now = boat->transform().position();
        farthestStep = std::max(farthestStep, Vector3::Distance(now, last));
        last = now;
    }
    EXPECT_LE(farthestStep, 10 * kDt + 1e-4f);
    EXPECT_GT(Vector3::Distance(last, dock), 10.0f) << "the boat sailed off";
    EXPECT_LT(
        Vector3::Distance(Diver()->transform().position(), GameObject::Find("Deck")->transform().position()),
        1e-3f)
        << "the diver rides on the deck";

    // The fade, the reload and Level 2 in play.
    ASSERT_TRUE(
        FramesUntil([] { return Controller() && Controller()->IsCreated() && LevelId() == "Level2"; }, 400))
        << Errors();
    ASSERT_TRUE(WaitForMap());
    EXPECT_EQ(MapProgressManager::CurrentMapProgressType(), MapProgressType::Play);
    EXPECT_EQ(Point()->NextLevelData(), nullptr) << "Level 2 is the last island";
    EXPECT_FALSE(Point()->GetNextLevelObject()->activeSelf());
    // Were its window opened here, it would show the locked view with the last-island text.
    Game::BuyNextLevelWindow* locked = Controller()->GetGameFactoryUI()->CreateBuyNextLevelWindow();
    ASSERT_NE(locked, nullptr);
    locked->SetContent(Point());
    EXPECT_EQ(locked->CurrentView(), View::Locked);
    EXPECT_TRUE(locked->transform().Find("LockView")->gameObject().activeSelf());
    EXPECT_FALSE(locked->transform().Find("BuyView")->gameObject().activeSelf());
    EXPECT_EQ(locked->transform().Find("LockView/Label")->gameObject().GetComponent<Text>()->text,
              "No island beyond this one yet");
    nlohmann::json saved = nlohmann::json::parse(Saved());
    EXPECT_EQ(saved["LevelStates"]["CurrentLevelStateId"], "Level2");
    EXPECT_TRUE(saved["LevelStates"]["States"]["Level2"]["IsPurchased"].get<bool>());
    EXPECT_EQ(saved["MapSwitchState"]["CurrentScene"], "Map");
    EXPECT_EQ(Errors(), "");
}

// A kill during the ride keeps money and purchase together: the save made before the ride
// decides, and the next start goes on from it without charging again.
TEST_F(NextIsland, AKillDuringTheRideKeepsMoneyAndThePurchaseTogether) {
    struct Case {
        const char* name;
        bool pauseDuringRide;  // else the pause (a save) comes between the purchase and the ride
        const char* savedLevel;
    };
    for (const Case& c :
         {Case{"paused before the ride", false, "Level1"}, Case{"paused during the ride", true, "Level2"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(StorePath());
        pid_t pid = fork();
        if (pid == 0) {
            // The child plays up to the ride and is killed in it; nothing of it returns.
            UpToTheWindow(kLevel2Price + 25);
            TapWindow("BuyView/Buy");
            if (!c.pauseDuringRide) Engine::SetApplicationPause(true), Engine::SetApplicationPause(false);
            TapWindow("MoveView/Move");
            Frames(60);
            if (c.pauseDuringRide) Engine::SetApplicationPause(true);
            raise(SIGKILL);
            _exit(1);
        }
        ASSERT_GT(pid, 0);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed before the ride";

        Start();
        EXPECT_EQ(LevelId(), c.savedLevel);
        EXPECT_EQ(Money(), 25) << "paid once";
        EXPECT_TRUE(State().LevelStates.States.Find("Level2")->IsPurchased);
        if (std::string(c.savedLevel) == "Level1") {
            // Bought and not moved: the window offers the ride, and the ride charges nothing.
            Conditions::ConditionManager::UpdateCondition();
            ASSERT_TRUE(WalkOntoPoint());
            ASSERT_EQ(Point()->GetWindow()->CurrentView(), View::Bought);
            TapWindow("MoveView/Move");
            ASSERT_TRUE(FramesUntil([] { return Controller() && LevelId() == "Level2"; }, 400));
            EXPECT_EQ(Money(), 25);
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace sq::test

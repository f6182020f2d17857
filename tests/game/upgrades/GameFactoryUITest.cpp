// Window creation: each kind from its own template, refused with a message naming the cause.
#include "game/upgrades/GameFactoryUI.h"

#include <functional>

#include "engine/core/Transform.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/level/LiftWindow.h"
#include "game/progression/BuyNextLevelWindow.h"
#include "game/upgrades/GameFactoryUIData.h"
#include "game/upgrades/PopupWindowsController.h"
#include "game/upgrades/UpgradesWindow.h"
#include "tests/game/upgrades/UpgradesTestSupport.h"

namespace Game::test {
namespace {

// One row per window kind: the template field's name and the component class as the error messages
// spell them, a pointer to the data member that holds the template, and the matching factory call.
// The member pointer lets one loop fill in a different field on each pass.
struct Kind {
    const char* field;
    const char* windowClass;
    sq::Ref<sq::Template> GameFactoryUIData::*prefab;
    std::function<PopupWindow*(GameFactoryUI&)> create;
};

const Kind kKinds[] = {
    {"UpgradesWindowPrefab", "UpgradesWindow", &GameFactoryUIData::UpgradesWindowPrefab,
     [](GameFactoryUI& f) { return f.CreateUpgradesWindow(); }},
    {"LiftWindowPrefab", "LiftWindow", &GameFactoryUIData::LiftWindowPrefab,
     [](GameFactoryUI& f) { return f.CreateLiftWindow(); }},
    {"BuyLiftFloorWindowPrefab", "BuyLiftFloorWindow", &GameFactoryUIData::BuyLiftFloorWindowPrefab,
     [](GameFactoryUI& f) { return f.CreateBuyLiftFloorWindow(); }},
    {"BuyNextLevelWindowPrefab", "BuyNextLevelWindow", &GameFactoryUIData::BuyNextLevelWindowPrefab,
     [](GameFactoryUI& f) { return f.CreateBuyNextLevelWindow(); }},
};

// The controller is a fixture member, so it outlives the factories, which are locals of the tests
// and take its address.
struct GameFactoryUITest : UpgradesTest {
    PopupWindowsController controller;
    GameFactoryUIData* data = nullptr;
    sq::Transform* holder = nullptr;

    void SetUp() override {
        // The base SetUp comes first because it resets the engine; the data object and the holder
        // must be created after that.
        UpgradesTest::SetUp();
        data = sq::GameObject::Create("GameFactoryUIData")->AddComponent<GameFactoryUIData>();
        holder = &sq::GameObject::Create("Holder")->transform();
        data->HolderPopupWindows = holder;
    }
    // A plain popup window template: no component of the wanted kind.
    sq::Template* PlainWindow() { return WindowTemplate(1); }
};

// Each kind passes through two refusals: first with its field still null, then with a template
// that has only the plain PopupWindow component. The log is cleared before both, so the exact
// comparison also proves that a single error is logged.
TEST_F(GameFactoryUITest, EachKindNamesItsTemplateFieldWhenMissingOrWithoutTheWindow) {
    GameFactoryUI factory(data, &controller);
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.windowClass);
        log->Clear();
        EXPECT_EQ(k.create(factory), nullptr);
        EXPECT_EQ(Errors(), std::string("GameFactoryUI: ") + k.field + " is null\n");

        log->Clear();
        data->*k.prefab = PlainWindow();
        EXPECT_EQ(k.create(factory), nullptr);
        EXPECT_EQ(Errors(), std::string("GameFactoryUI: ") + k.field + " not contains component " +
                                k.windowClass + "\n");
        // The frame gives the pending destruction time to take effect before the holder's children
        // are counted.
        Frames(1);
        EXPECT_EQ(holder->childCount(), 0) << "the refused instance stays";
    }
    EXPECT_EQ(controller.WindowCount(), 0u);
}

TEST_F(GameFactoryUITest, WithoutHolderNothingIsCreated) {
    // The template is valid in both passes, so only the holder can be the cause. Null data and
    // data without a holder must give the same message.
    for (bool withData : {false, true}) {
        log->Clear();
        data->HolderPopupWindows = nullptr;
        data->UpgradesWindowPrefab = WindowTemplate(1, "Game.Scripts.Upgrades.UpgradesWindow");
        GameFactoryUI factory(withData ? sq::Ref<GameFactoryUIData>(data) : sq::Ref<GameFactoryUIData>(),
                              &controller);
        EXPECT_EQ(factory.CreateUpgradesWindow(), nullptr);
        EXPECT_EQ(Errors(), "GameFactoryUI: HolderPopupWindows is null\n");
    }
}

TEST_F(GameFactoryUITest, CreatedWindowIsInitialisedAndStackedByPriority) {
    // Priority 2 beats 1, so the upgrades window stays visible and the later one waits hidden
    // until the first is closed.
    data->UpgradesWindowPrefab = WindowTemplate(2, "Game.Scripts.Upgrades.UpgradesWindow");
    data->BuyNextLevelWindowPrefab = WindowTemplate(1, "Game.Scripts.Progression.BuyNextLevelWindow");
    GameFactoryUI factory(data, &controller);
    UpgradesWindow* first = factory.CreateUpgradesWindow();
    BuyNextLevelWindow* second = factory.CreateBuyNextLevelWindow();
    // Streaming the captured errors makes a failed creation show the factory's own reason.
    ASSERT_TRUE(first && second) << Errors();
    EXPECT_EQ(first->transform().parent(), holder);
    EXPECT_TRUE(Visible(first));
    EXPECT_FALSE(Visible(second));
    EXPECT_EQ(controller.WindowCount(), 2u);
    // Init bound the close button, and the controller follows the close.
    first->gameObject().transform().Find("Close")->gameObject().GetComponent<sq::Button>()->Press();
    Frames(1);
    EXPECT_TRUE(Visible(second));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace Game::test

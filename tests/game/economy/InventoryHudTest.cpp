/*
 * Instantiates a HUD from the Templates/Hud test asset, changes the real inventory and reads the
 * outcome back from the HUD's child objects. InventoryManager raises a change, the panels react to
 * it, and the tests compare text, active flag, screen position or listener count. Panels are found
 * by their names in the template, so renaming a child there breaks the lookups here. The switch
 * condition is static state shared between tests, so set-up closes it before the HUD is created.
 */
#include "game/economy/InventoryHud.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/economy/InventoryPanelUI.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/progression/ConditionManager.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace sq::test {
namespace {

using Game::InventoryManager;

// A condition the test opens by hand.
class SwitchCondition : public Conditions::ConditionData {
    SQ_ASSET(SwitchCondition, "Tests.Economy.SwitchCondition")
public:
    // Static, so a test can flip it without holding the condition instance the panel uses. It
    // outlives a single test, hence the reset in SetUp.
    static inline bool open = false;
    Conditions::TypeCondition GetTypeCondition() const override { return Conditions::TypeCondition::Dummy; }
    bool IsReady() override { return open; }
    std::string GetTextCondition() override { return "switch"; }
    std::string GetExtendedTextCondition() override { return "switch"; }
};

class InventoryHudTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        RegisterUITypes();
        Game::RegisterEconomyTypes();
        SwitchCondition::StaticType();
        SwitchCondition::open = false;
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        hud_ = Resources::Instantiate(Resources::Load<Template>("Templates/Hud"));
        ASSERT_NE(hud_, nullptr);
    }
    void TearDown() override {
        EconomyTest::TearDown();
        Resources::ClearCache();
    }
    // A missing child or component gives a marker string instead of a crash, and the marker can't
    // be mistaken for the empty text that a panel not yet refreshed really has.
    std::string TextOf(const char* panel) {
        Transform* t = hud_->transform().Find(std::string(panel) + "/Text");
        Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
        return text ? text->text : "<no text>";
    }
    GameObject& PanelObject(const char* panel) { return hud_->transform().Find(panel)->gameObject(); }

    GameObject* hud_ = nullptr;
};

TEST_F(InventoryHudTest, PanelShowsItsOwnCountWithPrefixAndIcon) {
    EXPECT_EQ(TextOf("MoneyPanel"), "$0");
    EXPECT_EQ(hud_->transform().Find("MoneyPanel/Icon")->gameObject().GetComponent<Image>()->sprite,
              "Icons/Money");
    InventoryManager::AddToItem("Money", 1234);
    EXPECT_EQ(TextOf("MoneyPanel"), "$1234") << "plain text form, no postfix";
    // A change of another kind must leave the money text alone: 1234 + 20000 gives 21234, without
    // the 5.
    InventoryManager::AddToItem("MiningItem", 5);
    InventoryManager::AddToItem("Money", 20000);
    EXPECT_EQ(TextOf("MoneyPanel"), "$21234");
}

TEST_F(InventoryHudTest, PanelWithAConditionStaysHiddenUntilItIsReady) {
    GameObject& gem = PanelObject("GemPanel");
    EXPECT_FALSE(gem.activeSelf());
    InventoryManager::AddToItem("Gem", 3);  // re-evaluates conditions: still closed
    EXPECT_FALSE(gem.activeSelf());
    EXPECT_EQ(TextOf("GemPanel"), "") << "not refreshed while not ready";

    SwitchCondition::open = true;
    // Setting the flag notifies nobody, so the evaluation is asked for by hand. The text then
    // catches up with the 3 added while the panel was hidden.
    Conditions::ConditionManager::UpdateCondition();
    EXPECT_TRUE(gem.activeSelf());
    EXPECT_EQ(TextOf("GemPanel"), "3");

    // Ready for good: a condition that closes again does not hide it.
    SwitchCondition::open = false;
    InventoryManager::AddToItem("Gem", 1);
    EXPECT_TRUE(gem.activeSelf());
    EXPECT_EQ(TextOf("GemPanel"), "4");
}

TEST_F(InventoryHudTest, FlightTargetIsTheFirstPanelOfTheKind) {
    auto* hud = hud_->GetComponent<Game::InventoryHud>();
    auto* money = Resources::Load<Game::ItemAsset>("ItemAssets/Money");
    EXPECT_EQ(hud->GetPositionItemOnScreen(money), Vector3(100, 50, 0));

    auto* mining = Resources::Load<Game::ItemAsset>("ItemAssets/MiningItem");
    // A kind without a panel yields the zero vector and a log message.
    EXPECT_EQ(hud->GetPositionItemOnScreen(mining), Vector3(0, 0, 0));
    EXPECT_TRUE(log_->Contains("Not found inventory panel with id = MiningItem"));
}

TEST_F(InventoryHudTest, DestroyedPanelsStopListening) {
    const size_t before = InventoryManager::OnInventoryChanged().ListenerCount();
    Engine::DestroyImmediate(hud_);
    // Compared with the count taken while the HUD was alive, so listeners connected elsewhere
    // don't matter.
    EXPECT_EQ(InventoryManager::OnInventoryChanged().ListenerCount(), before - 3);
    InventoryManager::AddToItem("Money", 1);  // must not reach a dead panel (ASan would tell)
}

}  // namespace
}  // namespace sq::test

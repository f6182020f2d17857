/*
 * Runs a counter from the Templates/Counter test asset through simulated frames and checks its
 * rows, cells, fading and placement. UpdateCounter adds or replaces a row and brings the counter
 * up; engine ticks then drive the slide, the expiry of rows and the final fade. Timing is counted
 * in fixed frames of 1/60 s, so results don't depend on the speed of the machine. The first tick
 * in set-up must come before any update, because it runs the start step that hides the counter.
 */
#include "game/economy/ResourceCounter.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/CoreTypes.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITypes.h"
#include "game/core/CameraController.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/progression/RewardItemCell.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace sq::test {
namespace {

using Game::ItemInstance;
using Game::ResourceCounter;

class ResourceCounterTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // Types are registered before the template is loaded, so that its components can be
        // created by type.
        RegisterCoreTypes();
        RegisterUITypes();
        Game::RegisterEconomyTypes();
        Game::RewardItemCell::StaticType();
        Game::CameraController::StaticType();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        root_ = Resources::Instantiate(Resources::Load<Template>("Templates/Counter"));
        ASSERT_NE(root_, nullptr);
        counter_ = root_->transform().Find("Hud/Counter")->gameObject().GetComponent<ResourceCounter>();
        group_ = counter_->gameObject().GetComponent<CanvasGroup>();
        ASSERT_NE(group_, nullptr);
        Tick();  // Start: hidden
        a_ = MakeItem("A");
        b_ = MakeItem("B");
        c_ = MakeItem("C");
        // A fourth kind, one more than the counter shows, is needed to push the oldest row out.
        d_ = MakeItem("D");
    }
    void TearDown() override {
        EconomyTest::TearDown();
        Resources::ClearCache();
    }
    // Converts seconds to the nearest number of frames, with at least one: 0.7 s becomes 42
    // frames, and the default is a single frame.
    static void Tick(float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < std::max(1, static_cast<int>(seconds * 60.0f + 0.5f)); ++i)
            Engine::Tick(1.0f / 60.0f);
    }
    // (id, amount) of the rows, oldest first.
    std::vector<std::pair<std::string, double>> Rows() const {
        std::vector<std::pair<std::string, double>> rows;
        for (const auto& d : counter_->GetItemCounterDatas())
            rows.emplace_back(d.itemAsset->Id, d.value);
        return rows;
    }
    using Rows_ = std::vector<std::pair<std::string, double>>;

    GameObject* root_ = nullptr;
    ResourceCounter* counter_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Game::ItemAsset *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *d_ = nullptr;
};

TEST_F(ResourceCounterTest, NewestKindGoesLastAndTheOldestDropsBeyondTheMaximum) {
    EXPECT_EQ(group_->alpha, 0.0f);
    counter_->UpdateCounter(ItemInstance(a_, 1));
    counter_->UpdateCounter(ItemInstance(b_, 2));
    counter_->UpdateCounter(ItemInstance(c_, 3));
    counter_->UpdateCounter(ItemInstance(d_, 4));
    EXPECT_EQ(Rows(), (Rows_{{"B", 2}, {"C", 3}, {"D", 4}}));
    // A shown kind moves to the end and shows the newest batch, not a sum.
    counter_->UpdateCounter(ItemInstance(b_, 7));
    EXPECT_EQ(Rows(), (Rows_{{"C", 3}, {"D", 4}, {"B", 7}}));
}

TEST_F(ResourceCounterTest, CellsShowTheRowsAsPlusAmountsWithTheirIconsAndHideTheRest) {
    a_->Sprite.name = "Icons/A";
    b_->Sprite.name = "Icons/B";
    counter_->UpdateCounter(ItemInstance(a_, 4));
    counter_->UpdateCounter(ItemInstance(b_, 12345));
    struct Shown {
        bool active;
        std::string text, icon;
        // Lets EXPECT_EQ compare whole vectors of rows at once.
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    // Row0 holds the oldest row. With two kinds shown, Row2 must be inactive and also empty, so no
    // old text or icon is left in it.
    for (const char* row : {"Row0", "Row1", "Row2"}) {
        Transform* cell = counter_->transform().Find(row);
        ASSERT_NE(cell, nullptr);
        shown.push_back({cell->gameObject().activeSelf(),
                         cell->gameObject().GetComponent<Game::RewardItemCell>()->GetText(),
                         cell->Find("Icon")->gameObject().GetComponent<Image>()->sprite});
    }
    EXPECT_EQ(shown,
              (std::vector<Shown>{{true, "+4", "Icons/A"}, {true, "+12.3K", "Icons/B"}, {false, "", ""}}));
}

TEST_F(ResourceCounterTest, RowsExpireOnTheirOwnWhileNewerOnesKeepTheCounterUp) {
    counter_->UpdateCounter(ItemInstance(a_, 1));
    Tick(1.5f);
    counter_->UpdateCounter(ItemInstance(b_, 2));
    Tick(0.7f);  // A's 2 s are over, B's are not
    counter_->UpdateCounter(ItemInstance(c_, 3));
    // Three rows would still fit, so A is gone because of its age (1.5 + 0.7 = 2.2 s) and not
    // because of the maximum.
    EXPECT_EQ(Rows(), (Rows_{{"B", 2}, {"C", 3}}));
}

TEST_F(ResourceCounterTest, SlidesInThenFadesOutAfterTheShowTimeAndStartsEmpty) {
    counter_->UpdateCounter(ItemInstance(a_, 5));
    Transform& t = counter_->transform();
    // Checked before any tick: the update itself puts the counter 50 below its resting place, and
    // the slide brings it to 0.
    EXPECT_EQ(t.localPosition().y, -50.0f);
    Tick(0.1f);
    // The fade-in is complete after 0.1 s, earlier than the slide, which is checked at 0.35 s.
    EXPECT_NEAR(group_->alpha, 1.0f, 1e-4f);
    Tick(0.25f);
    EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-3f);

    Tick(1.7f);  // 2 s after the update
    // About 2.05 s have passed. The last row stays until the fade has finished, so the counter
    // doesn't go blank while still visible.
    EXPECT_EQ(Rows().size(), 1u) << "still fading";
    Tick(0.35f);
    EXPECT_NEAR(group_->alpha, 0.0f, 1e-4f);
    EXPECT_TRUE(Rows().empty());

    counter_->UpdateCounter(ItemInstance(b_, 2));
    EXPECT_EQ(Rows(), (Rows_{{"B", 2}}));
}

TEST_F(ResourceCounterTest, UpdateDuringTheFadeOutKeepsTheNewRow) {
    counter_->UpdateCounter(ItemInstance(a_, 5));
    Tick(2.1f);  // fading out; A's own time is over too
    counter_->UpdateCounter(ItemInstance(b_, 2));
    Tick(0.5f);  // the cancelled fade would have cleared the rows by now
    EXPECT_EQ(Rows(), (Rows_{{"B", 2}}));
    // The row alone would not prove that it can be seen; full alpha shows that the counter came
    // back up as well.
    EXPECT_NEAR(group_->alpha, 1.0f, 1e-4f);
}

TEST_F(ResourceCounterTest, HangsOverThePointAsTheGameCameraSeesIt) {
    Transform* diver = root_->transform().Find("Diver");
    diver->SetPosition(Vector3(2, -1, 4));
    // One frame lets the counter follow the moved point before its position is read.
    Tick();
    const Camera* camera = Game::CameraController::Instance()->Camera();
    ASSERT_NE(camera, nullptr);
    // The expected place is computed with the game camera's own projection, so the test holds for
    // whatever camera set-up the template has. Only x and y are compared, as depth has no meaning
    // for a place on the screen.
    const Vector3 expected = camera->WorldToScreenPoint(Vector3(2, -1, 4));
    const Vector3 placed = root_->transform().Find("Hud")->position();
    EXPECT_NEAR(placed.x, expected.x, 1e-3f);
    EXPECT_NEAR(placed.y, expected.y, 1e-3f);
}

}  // namespace
}  // namespace sq::test

// The popup priority stack: one window visible at a time, the highest priority first.
#include "game/upgrades/PopupWindowsController.h"

#include "engine/core/Transform.h"
#include "tests/game/upgrades/UpgradesTestSupport.h"

namespace Game::test {
namespace {

// closeOrder and visibleAfter run in parallel and must have the same length, because the test
// reads both with one counter. Indices refer to positions in priorities.
struct StackCase {
    const char* name;
    std::vector<int> priorities;    // opened in this order
    int visibleAfterOpening;        // index of the one visible window
    std::vector<int> closeOrder;    // indices, closed in this order
    std::vector<int> visibleAfter;  // after each close; -1 for none
};

// GoogleTest finds this overload by argument type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupStackTest : public UpgradesTest, public ::testing::WithParamInterface<StackCase> {
protected:
    // Exactly one window visible (or none for -1), and it is `index`.
    void ExpectOnlyVisible(const std::vector<sq::Ref<PopupWindow>>& windows, int index,
                           const std::string& when) {
        // Index -1 equals no position, so every remaining window is then expected to be hidden.
        for (size_t i = 0; i < windows.size(); ++i) {
            if (!windows[i]) continue;  // closed
            EXPECT_EQ(Visible(windows[i].Get()), static_cast<int>(i) == index)
                << "window " << i << " " << when;
        }
    }
};

// With priorities 1, 3, 2 window 1 is shown first; closing it reveals window 2, and closing that
// reveals window 0, which leaves a count of 3 - 2 = 1.
TEST_P(PopupStackTest, ShowsTheHighestPriorityAndTheEarliestAmongEquals) {
    const StackCase& c = GetParam();
    PopupWindowsController controller;
    std::vector<sq::Ref<PopupWindow>> windows;
    for (int p : c.priorities) {
        windows.emplace_back(MakeWindow(p));
        controller.AddNewWindow(windows.back().Get());
    }
    ExpectOnlyVisible(windows, c.visibleAfterOpening, "after opening");
    for (size_t k = 0; k < c.closeOrder.size(); ++k) {
        // Close only marks the object, so the raw pointer can still be read until the frame runs;
        // after that only the refs in the vector may be used, as they turn null.
        PopupWindow* closing = windows[c.closeOrder[k]].Get();
        closing->Close();
        EXPECT_TRUE(closing->gameObject().markedForDestroy());
        Frames(1);
        ExpectOnlyVisible(windows, c.visibleAfter[k], "after closing " + std::to_string(c.closeOrder[k]));
    }
    EXPECT_EQ(controller.WindowCount(), c.priorities.size() - c.closeOrder.size());
    EXPECT_EQ(Errors(), "");
}

// The generator turns the name field into part of the test name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupStackTest,
    ::testing::Values(StackCase{"HigherPushesOutAndClosingRevealsIt", {1, 2}, 1, {1, 0}, {0, -1}},
                      StackCase{"EqualPriorityWaitsBehind", {1, 1}, 0, {0}, {1}},
                      StackCase{"LowerPriorityWaitsBehind", {2, 1}, 0, {0}, {1}},
                      StackCase{"ClosingShowsTheNextHighest", {1, 3, 2}, 1, {1, 2}, {2, 0}},
                      StackCase{"FirstOpenedAmongEquals", {2, 1, 1}, 0, {0, 1}, {1, 2}},
                      StackCase{"ClosingAHiddenOneKeepsTheShownOne", {2, 1}, 0, {1}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradesTest, CloseButtonAnnouncesTheWindowShowsTheBannerAndDestroysIt) {
    // The banner starts hidden, so its visibility after the press must come from the close.
    ZUV::ADS::AdsManager::HideSmallBanner();
    PopupWindow* w = MakeWindow(1);
    std::vector<PopupWindow*> announced;
    w->OnCloseButtonClick.Connect([&](PopupWindow* p) { announced.push_back(p); });
    sq::Ref<PopupWindow> ref(w);
    w->gameObject().transform().Find("Close")->gameObject().GetComponent<sq::Button>()->Press();
    EXPECT_EQ(announced, std::vector<PopupWindow*>{w});
    EXPECT_TRUE(ZUV::ADS::AdsManager::GetBannerVisible());
    Frames(1);
    EXPECT_FALSE(ref);
}

// The panel is sampled after 15 frames, when it must be partway, and again after 18 more, when it
// must be at full size. The pop therefore has to finish within 33 frames, or 0.55 seconds of
// ticks.
TEST_F(UpgradesTest, ShowPopsThePanelInFromZero) {
    PopupWindow* w = MakeWindow(1);
    w->Hide();
    sq::Transform* panel = w->gameObject().transform().Find("Panel");
    w->Show();
    EXPECT_TRUE(Visible(w));
    EXPECT_EQ(panel->localScale(), sq::Vector3::zero());
    Seconds(0.25f);
    EXPECT_GT(panel->localScale().x, 0.1f);
    EXPECT_LT(panel->localScale().x, 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(panel->localScale(), sq::Vector3::one());
}

// The destroyed window had priority 5 and would win over 1 if it still counted, so the low window
// being visible proves that it is passed over.
TEST_F(UpgradesTest, DestroyedWindowsAreSkippedWhenChoosing) {
    PopupWindowsController controller;
    PopupWindow* high = MakeWindow(5);
    controller.AddNewWindow(high);
    sq::Engine::Destroy(&high->gameObject());  // gone without Close: no notification
    Frames(1);
    PopupWindow* low = MakeWindow(1);
    controller.AddNewWindow(low);
    EXPECT_TRUE(Visible(low));
    EXPECT_EQ(controller.GetWindowByMaxPriority(), low);
    controller.HideAllWindows();
    EXPECT_FALSE(Visible(low));
}

// The waiting window would normally be revealed by this close; it stays hidden because Destroy has
// ended the controller's reaction to closes.
TEST_F(UpgradesTest, AfterDestroyTheControllerNoLongerFollowsCloses) {
    PopupWindowsController controller;
    PopupWindow* first = MakeWindow(2);
    PopupWindow* waiting = MakeWindow(1);
    controller.AddNewWindow(first);
    controller.AddNewWindow(waiting);
    controller.Destroy();
    first->Close();
    Frames(1);
    EXPECT_FALSE(Visible(waiting));
}

}  // namespace
}  // namespace Game::test

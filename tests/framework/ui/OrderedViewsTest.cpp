/*
 * Checks which views OrderedViewsManager shows as views come, go, fail or are covered by a
 * full-screen ad. Each Recorder keeps the history of its visibility calls, and comparing the whole
 * history also catches repeated or needless calls. The views with the highest order are shown and
 * the lower ones hidden; order 0 asks for the next number above the top. The last test lets a real
 * dialogue panel take part in the same ordering.
 */
#include <climits>
#include <stdexcept>
#include <vector>

#include "UITest.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/DialoguePanel.h"

using namespace ZUV;
using namespace ZUV::test;

namespace {
// A view that records what it was told.
struct Recorder : IOrderedView {
    std::vector<bool> told;
    bool fail = false;
    // Records the call before it throws, so a failing view still shows that it was told.
    void OnVisibilityChanged(bool visible) override {
        told.push_back(visible);
        if (fail) throw std::runtime_error("view broke");
    }
    // A view that was not told anything yet counts as hidden.
    bool shown() const { return !told.empty() && told.back(); }
};
using Told = std::vector<bool>;
}  // namespace

struct OrderedViewsTest : UITest {
    std::shared_ptr<Recorder> View() { return std::make_shared<Recorder>(); }
    // The test's shared pointer is what keeps the view alive; the manager's reference does not,
    // which the test with the lost view relies on.
    static void Add(const std::shared_ptr<Recorder>& v, int order) {
        OrderedViewsManager::AddView(OrderedViewsManager::Of(std::shared_ptr<IOrderedView>(v)), order);
    }
    static void Remove(const std::shared_ptr<Recorder>& v) {
        OrderedViewsManager::RemoveView(OrderedViewsManager::Of(std::shared_ptr<IOrderedView>(v)));
    }
};

// The two zeros turn into orders 1 and 2, so the second view hides the first. Once it is removed
// the top is 1 again, and the next order is back to 2.
TEST_F(OrderedViewsTest, TheNewestTopViewHidesTheOthersUntilItLeaves) {
    auto first = View(), second = View();
    Add(first, 0);
    Add(second, 0);
    EXPECT_EQ(first->told, (Told{true, false}));
    EXPECT_EQ(second->told, (Told{true}));
    EXPECT_EQ(OrderedViewsManager::OrderOf(second.get()), 2);
    Add(second, 0);  // already the top: stays
    EXPECT_EQ(second->told, (Told{true}));
    Remove(second);
    EXPECT_EQ(first->told, (Told{true, false, true}));
    EXPECT_EQ(OrderedViewsManager::GetNextOrder(), 2);
}

// INT_MIN lies below the dialog's order 1, so the banner's first call is already a hide. It is
// shown once nothing stands above it.
TEST_F(OrderedViewsTest, ALowViewIsHiddenAtOnceWithTheInfoLine) {
    auto dialog = View(), banner = View();
    Add(dialog, 0);
    Add(banner, INT_MIN);
    EXPECT_EQ(banner->told, (Told{false}));
    EXPECT_EQ(Count(sq::LogType::Log,
                    "Ordered Views: You added new View with low order and call hide.\nYour order: "
                    "-2147483648 < top order: 1 of"),
              1u);
    Remove(dialog);
    EXPECT_EQ(banner->told, (Told{false, true}));
}

// Views that share the top order 5 are shown together. The ad hides both, and its end brings back
// just these two; `low` was hidden before and gets no further call.
TEST_F(OrderedViewsTest, AFullScreenAdHidesEveryViewAndItsEndRestoresTheTopOnes) {
    auto a = View(), b = View(), low = View();
    Add(a, 5);
    Add(b, 5);
    Add(low, 1);
    ADS::Core::AdsInterop::isFullscreenAdVisible(true);
    EXPECT_FALSE(a->shown());
    EXPECT_FALSE(b->shown());
    EXPECT_FALSE(OrderedViewsManager::IsVisibilityAny());
    ADS::Core::AdsInterop::isFullscreenAdVisible(false);
    EXPECT_EQ(a->told, (Told{true, false, true}));
    EXPECT_EQ(b->told, (Told{true, false, true}));
    EXPECT_EQ(low->told, (Told{false}));
}

// The reset leaves a dead reference at order 3. Adding `broken` at 2 clears that one out, then
// drops `broken` when its callback throws, and `under` comes back as the last view left.
TEST_F(OrderedViewsTest, LostAndFailingViewsAreDroppedAndTheRestGoesOn) {
    auto lost = View(), broken = View(), under = View();
    Add(under, 1);
    Add(lost, 3);
    lost.reset();
    broken->fail = true;
    Add(broken, 2);  // the top once the lost view is gone: its callback fails and it is dropped
    EXPECT_EQ(OrderedViewsManager::Count(), 1);
    EXPECT_EQ(Count(sq::LogType::Warning, "Ordered Views: The view with order 3 was removed from memory"),
              1u);
    EXPECT_EQ(under->told, (Told{true, false, true}));
    OrderedViewsManager::AddView(OrderedViewsManager::ViewRef{}, 0);
    EXPECT_EQ(Count(sq::LogType::Error, "Ordered Views: You trying add is NULL"), 1u);
}

TEST_F(OrderedViewsTest, ADialogWithLinksHidesLowerViewsWhileOpenAndIgnoresEarlyBlockerTaps) {
    auto banner = View();
    Add(banner, INT_MIN);
    auto* go = sq::GameObject::Create("Dialog");
    // The object stays inactive until its fields are set, so the panel starts with its box and
    // blocker in place.
    go->SetActive(false);
    auto* box = sq::GameObject::Create("Box", &go->transform())->AddComponent<sq::RectTransform>();
    auto* blocker = sq::GameObject::Create("Blocker", &go->transform());
    auto* dialog = go->AddComponent<UI::DialoguePanel>();
    dialog->pannel = sq::Ref<sq::RectTransform>(box);
    dialog->blocker = sq::Ref<sq::GameObject>(blocker);
    dialog->contains_external_links = true;
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(box->gameObject().activeSelf());
    // With no other view registered, even INT_MIN is the top order.
    EXPECT_TRUE(banner->shown());

    dialog->TogglePannel();
    EXPECT_FALSE(banner->shown());
    Frames(6);  // 0.1 s of the 0.2 s animation
    sq::PointerEventData tap;
    blocker->GetComponent<UI::PointerClickHandler>()->OnPointerClick(tap);
    EXPECT_TRUE(dialog->isVisible());
    // 18 frames since opening are 0.3 s, past the 0.2 s animation, so the box has its full scale
    // and the blocker now accepts a tap.
    Frames(12);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1);
    blocker->GetComponent<UI::PointerClickHandler>()->OnPointerClick(tap);
    EXPECT_FALSE(dialog->isVisible());
    // isVisible turns false at the tap, but the box is active until the closing animation ends; 15
    // frames are 0.25 s.
    Frames(15);
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_TRUE(banner->shown());
}

/*
 * Exercises the modal warning dialog, the network wait that opens such dialogs, and the short
 * service notice, through their public fields and buttons. Panels are made by a static Show call,
 * configured by chained setters and closed by a button, a click on the background or HideMessage.
 * Closing has two stages: the panel is first marked disposed, and its object is destroyed some
 * time later, so tests can still read a closed panel until frames run. The reachability source and
 * the WiFi-only flag are static and are put back after each test.
 */
#include <climits>

#include "UITest.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ServiceMessage.h"
#include "framework/ui/WaitAllowInternet.h"
#include "framework/ui/WarningPanel.h"

using namespace ZUV;
using namespace ZUV::test;
using UI::NetworkReachability;
using UI::WarningPanel;

namespace {
// Remembers the last visibility it was told. It starts as true, so a test sees false once the
// views manager has called it.
struct Banner : IOrderedView {
    bool visible = true;
    void OnVisibilityChanged(bool v) override { visible = v; }
};
}  // namespace

struct WarningPanelTest : UITest {
    void TearDown() override {
        // The source installed by a test captures that test's local variable by reference, so it
        // has to go before the next test can query it.
        UI::NetworkReachabilityHandler::SetReachabilitySource(nullptr);
        UI::WaitAllowInternet::isUseWiFiOnly = false;
        UITest::TearDown();
    }
    // The reference yields null once the panel object is destroyed, which a raw pointer could not
    // show.
    static bool Exists(const sq::Ref<WarningPanel>& p) { return p.Get() != nullptr; }
};

TEST_F(WarningPanelTest, TryLaterReturnsThePanelAlreadyShown) {
    WarningPanel* first = WarningPanel::Show("Busy", true);
    ASSERT_FALSE(first->empty);
    // While a panel is open the call hands back that one, "Busy" here, instead of stacking a
    // second.
    EXPECT_EQ(WarningPanel::ShowWarningTryLater(), first);
    first->HideMessage();
    WarningPanel* later = WarningPanel::ShowWarningTryLater();
    // Hiding is enough to stop reuse. No frame has run, so the first panel is disposed but its
    // address is still taken, and the new panel must differ.
    EXPECT_NE(later, first);
    EXPECT_EQ(later->warning_text->text, "Oh, something broken. Please try again later.");
    EXPECT_TRUE(later->accept_button->gameObject().activeSelf());
    EXPECT_FALSE(later->cancel_button->gameObject().activeSelf());
    for (auto& e : log->Entries())
        if (e.type != sq::LogType::Log) ADD_FAILURE() << "the shipped template loads cleanly: " << e.message;
}

// The delay runs on unscaled time, so a paused game still closes the panel.
TEST_F(WarningPanelTest, ATimedHideClosesAfterItsDelayAlsoWhileThePauseHoldsTime) {
    // Held by reference because the last check comes after the object is destroyed.
    sq::Ref<WarningPanel> panel(WarningPanel::Show("Saved", true)->HideMessage(2));
    sq::Time::SetTimeScale(0);
    // At 60 frames a second 110 frames are about 1.83 s, short of the 2 s delay. The 15 that
    // follow bring it to about 2.08 s.
    Frames(110);
    EXPECT_TRUE(Exists(panel));
    EXPECT_FALSE(panel->disposed);
    Frames(15);
    EXPECT_TRUE(panel->disposed);
    EXPECT_FALSE(WarningPanel::IsShown());
    Frames(40);  // destroyed 0.5 s after hiding
    EXPECT_FALSE(Exists(panel));
}

TEST_F(WarningPanelTest, BelowTheFadeAnOrderedPanelHidesTheBannerAboveTheFadeItDoesNot) {
    auto banner = std::make_shared<Banner>();
    // The lowest possible order puts the banner under whatever other ordered view is added, so its
    // visibility depends on the panels alone.
    OrderedViewsManager::AddView(OrderedViewsManager::Of(std::shared_ptr<IOrderedView>(banner)), INT_MIN);
    WarningPanel* above = WarningPanel::Show("above", true);
    EXPECT_TRUE(banner->visible);
    WarningPanel* below = WarningPanel::Show("below", false);
    EXPECT_FALSE(banner->visible);
    // A panel below the fade is moved to the front of its parent's child list, ahead of the panel
    // opened earlier.
    EXPECT_EQ(below->transform().parent()->children().front(), &below->transform());
    below->HideMessage();
    EXPECT_TRUE(banner->visible);
    above->HideMessage();
}

TEST_F(WarningPanelTest, ButtonsAndTheBackgroundRunTheirActionsAndClose) {
    // Three separate counters, so an action run by the wrong control shows up in the totals.
    int accepted = 0, cancelled = 0, faded = 0;
    WarningPanel* p = WarningPanel::Show(false)
                          ->SetMessage("?")
                          ->OnAccept([&] { ++accepted; }, false)
                          ->OnCancel([&] { ++cancelled; })
                          ->OnCancel(nullptr)
                          ->OnFadeClick([&] { ++faded; });
    p->accept_button->Press();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(p->disposed);  // accept without closing
    sq::PointerEventData tap;
    // The click runs the fade action and also closes the panel, even though accept was told to
    // leave it open.
    p->background->OnPointerClick(tap);
    EXPECT_EQ(faded, 1);
    EXPECT_TRUE(p->disposed);
    WarningPanel* q = WarningPanel::Show(false)->OnCancel([&] { ++cancelled; });
    q->cancel_button->Press();
    // The count of 1 comes from the second panel alone; nothing on the first panel ran its cancel
    // action.
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(q->disposed);
}

TEST_F(WarningPanelTest, NetworkWaitsShowTheDialogForTheReachabilityTheyMeet) {
    NetworkReachability net = NetworkReachability::ViaCarrierDataNetwork;
    // Captured by reference, so assigning to the variable later changes what the next poll sees.
    UI::NetworkReachabilityHandler::SetReachabilitySource([&] { return net; });
    UI::WaitAllowInternet::isUseWiFiOnly = true;
    UI::WaitAllowInternet wait;
    EXPECT_TRUE(wait.keepWaiting());  // first sight of the reachability
    // The first poll with a new reachability opens no dialog yet; the second one does. Each change
    // below therefore needs two polls.
    EXPECT_TRUE(wait.keepWaiting());
    WarningPanel* p = wait.panel.Get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->warning_text->text, "Recommended to use WiFi only");
    EXPECT_EQ(p->toggle_text->text, "Using WiFi only");

    net = NetworkReachability::NotReachable;  // the network goes away
    EXPECT_TRUE(wait.keepWaiting());
    // The change closes the old dialog within the same poll. The pointer is still readable because
    // no frame has run to destroy the panel.
    EXPECT_TRUE(p->disposed);
    EXPECT_TRUE(wait.keepWaiting());
    ASSERT_NE(wait.panel.Get(), nullptr);
    EXPECT_EQ(wait.panel->warning_text->text, "Waiting for network connection");

    net = NetworkReachability::ViaCarrierDataNetwork;
    wait.keepWaiting();
    wait.keepWaiting();
    // Cancel switches the WiFi-only flag off, and with that the carrier network is enough to end
    // the wait on the next poll.
    wait.panel->cancel_button->Press();  // cancel: mobile data is fine after all
    EXPECT_FALSE(UI::WaitAllowInternet::isUseWiFiOnly);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(WarningPanelTest, NoticesTakeTheirAnchorAndHideAfterTheirDuration) {
    UI::ServiceMessage* notice = UI::ServiceMessage::Show("Saved", 1);
    ASSERT_NE(notice, nullptr);
    ASSERT_FALSE(notice->empty);
    notice->SetPosition(8);
    auto* rect = notice->GetComponent<sq::RectTransform>();
    // Position 8 is the lower right corner: x 1 is the right edge and y 0 the bottom, for pivot
    // and anchor alike.
    EXPECT_EQ(rect->pivot(), (sq::Vector2{1, 0}));
    EXPECT_EQ(rect->anchorMin(), (sq::Vector2{1, 0}));
    EXPECT_EQ(notice->message->text, "Saved");
    Frames(70);
    // After the 1 s duration the notice is deactivated, not destroyed, so the pointer is still
    // usable here.
    EXPECT_FALSE(notice->gameObject().activeSelf());
}

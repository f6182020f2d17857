/*
 * Builds the ads section of the debug menu and keeps its status lines current while the menu is
 * open. AddAdsBlock subscribes to the ad events and lays out the rows; each event then goes
 * through SetStatus, which updates the stored string and the visible text. OnMenuClosed must
 * follow to drop the subscriptions and text references. The status strings stay in the static
 * State, so the next menu starts with the last known ones.
 */
#include "framework/debug/HiddenMenuAdsExtension.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/debug/CanvasConstructor.h"
#include "framework/debug/HiddenWindow.h"

namespace ZUV::Debug {

namespace {

using ADS::AdsManager;
constexpr std::array<const char*, 3> kinds = {"Interstitial", "Rewarded", "Banner"};

struct State {
    std::array<std::string, 3> status;
    std::array<sq::Ref<sq::Text>, 3> statusText;
    bool subscribed = false;
};
State& S() {
    static State s;
    return s;
}

void SetStatus(int kind, std::string text) {
    S().status[size_t(kind)] = std::move(text);
    // The string is stored first, so a status that arrives when the text object is gone is still
    // shown by the next menu.
    if (sq::Text* t = S().statusText[size_t(kind)].Get()) t->SetText(S().status[size_t(kind)]);
}

// Adds a row at the given height and moves the height past it, so calls stack downwards: from 100
// the row sits at 100 and the height becomes 170.
sq::RectTransform* Line(sq::RectTransform* content, float& height) {
    sq::RectTransform* row =
        CanvasConstructor::AddHorizontal(content, HiddenWindow::singleControllLineHeight, height);
    height += HiddenWindow::singleControllLineHeight;
    return row;
}

// Each listener is identified by its subscription entry, so closing the menu removes exactly it.
struct Subscription {
    AdsManager::Event* event;
    int kind;
    const char* text;
};
const std::array<Subscription, 6>& Subscriptions() {
    // The entry addresses serve as listener keys, so the table must be static: Unsubscribe has to
    // find the same addresses that Subscribe used.
    static const std::array<Subscription, 6> s = {{
        {&AdsManager::OnInterstitialShown, 0, "Visible"},
        {&AdsManager::OnInterstitialClosed, 0, "Completed"},
        {&AdsManager::OnRewardedShown, 1, "Visible"},
        {&AdsManager::OnRewardedComplete, 1, "Reward received"},
        {&AdsManager::OnBannerShown, 2, "Visible"},
        {&AdsManager::OnBannerHidden, 2, "Completed"},
    }};
    return s;
}

void Subscribe() {
    if (std::exchange(S().subscribed, true)) return;
    for (const Subscription& sub : Subscriptions()) {
        const Subscription* p = &sub;
        sub.event->Add(Utility::Action(static_cast<const void*>(p), [p] { SetStatus(p->kind, p->text); }));
    }
}

void Unsubscribe() {
    if (!std::exchange(S().subscribed, false)) return;
    // Only the key matters for removal, hence the empty body. The loop variable must stay a
    // reference, since a copy would have another address and match no listener.
    for (const Subscription& sub : Subscriptions())
        sub.event->Remove(Utility::Action(static_cast<const void*>(&sub), [] {}));
}

}  // namespace

const std::string& HiddenMenuAdsExtension::Status(int kind) {
    return S().status[size_t(kind)];
}

void HiddenMenuAdsExtension::AddAdsInfo(std::string& info) {
    // The closing newline makes this a line of its own; HiddenWindow::AddInfo counts newlines to
    // size the text area.
    info += "<b>ads stand-in|audience none|interstitial interval 0|banner refresh 0|consent unknown</b>\n";
}

// Returns the height below the block. It has 12 rows: the header, three for each of the first two
// kinds, four for the banner with its position row, and the tools row, so 12 * 70 = 840 is added.
float HiddenMenuAdsExtension::AddAdsBlock(sq::RectTransform* content, float height) {
    Subscribe();
    CanvasConstructor::AddText(Line(content, height), header)->color = sq::Color::white();
    for (int k = 0; k < 3; ++k) {
        sq::RectTransform* row = Line(content, height);
        if (k == 0) {
            CanvasConstructor::AddButton(row, kinds[0], [] { AdsManager::ShowInterstitial(); });
        } else if (k == 1) {
            CanvasConstructor::AddButton(row, kinds[1], [] {
                // Success needs no code here because the OnRewardedComplete subscription writes
                // that status; failure has no entry in the table, so it is written directly.
                AdsManager::ShowRewardedAd([] {}, [] { SetStatus(1, "Reward failed"); });
            });
        } else {
            CanvasConstructor::AddToggle(row, kinds[2], AdsManager::GetBannerVisible(),
                                         [first = std::make_shared<bool>(true)](sq::Toggle*, bool on) {
                                             // The call made at creation is swallowed, or opening
                                             // the menu would itself show or hide the banner. The
                                             // flag is shared so that copies of the callback see
                                             // the same one.
                                             if (std::exchange(*first, false)) return;
                                             on ? AdsManager::ShowSmallBanner()
                                                : AdsManager::HideSmallBanner();
                                         });
            sq::RectTransform* pos = Line(content, height);
            CanvasConstructor::AddToggle(pos, "Ad Bot|Top", true, nullptr);
            CanvasConstructor::AddButton(
                pos, "Ad Left", [] { AdsManager::SetBannerPosition(ADS::BannerPosition::BottomLeft); });
            CanvasConstructor::AddButton(
                pos, "Ad Center", [] { AdsManager::SetBannerPosition(ADS::BannerPosition::BottomCenter); });
            CanvasConstructor::AddButton(
                pos, "Ad Right", [] { AdsManager::SetBannerPosition(ADS::BannerPosition::BottomRight); });
        }
        sq::Text* status = CanvasConstructor::AddText(Line(content, height), S().status[size_t(k)]);
        S().statusText[size_t(k)] = status;
        const std::string key = std::string("LastActiveNetwork") + kinds[size_t(k)];
        const std::string last =
            sq::PlayerPrefs::HasKey(key)
                ? "Last " + std::string(kinds[size_t(k)]) + ": " + sq::PlayerPrefs::GetString(key)
                : "Last " + std::string(kinds[size_t(k)]) + " information not found";
        CanvasConstructor::AddText(Line(content, height), last);
    }
    sq::RectTransform* tools = Line(content, height);
    CanvasConstructor::AddButton(tools, "ValidateAd", nullptr);
    return height;
}

void HiddenMenuAdsExtension::OnMenuClosed() {
    Unsubscribe();
    for (auto& t : S().statusText)
        t.Reset();
    AdsManager::ResetLastInterstitialTime();
    // HiddenWindow::CloseWindow runs this before it starts loading the previous scene, so the
    // refresh waits a second instead of acting on the menu scene. The lambda captures nothing, as
    // the window is gone by then.
    Utility::DelayedCallHandler::DelayedCall([] { AdsManager::RefreshSmallBannerForCurrentScene(); }, 1.0f,
                                             true);
}

}  // namespace ZUV::Debug

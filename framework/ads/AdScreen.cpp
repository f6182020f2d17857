/*
 * Shows the ad network's fullscreen ad and banner as UI on the service canvas. Ensure creates the
 * component and signs it up for screen fades, which it passes on to the banner code. Each Update
 * advances the network and then runs Sync, which builds the widgets when first needed and copies
 * the current ad state into them. The widgets hold no ad state of their own.
 */
#include "framework/ads/AdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BaseBannerLifecycle.h"
#include "framework/core/ServiceContainer.h"
#include "framework/scenes/ServiceFade.h"
#include "platform/AdNetwork.h"

namespace ZUV::ADS {

namespace net = sq::platform;

namespace {

sq::Ref<AdScreen> g_screen;

sq::RectTransform* Child(sq::GameObject* parent, std::string_view name) {
    sq::GameObject* go = sq::GameObject::Create(name);
    auto* rect = go->AddComponent<sq::RectTransform>();
    go->transform().SetParent(&parent->transform(), false);
    return rect;
}

// Anchors on the parent's corners with zero offsets fill the parent at any size.
void Stretch(sq::RectTransform* r) {
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
}

sq::Text* Label(sq::GameObject* parent, std::string_view text, int size) {
    sq::RectTransform* r = Child(parent, "Text");
    Stretch(r);
    auto* t = r->gameObject().AddComponent<sq::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->alignment = sq::TextAnchor::MiddleCenter;
    t->color = sq::Color(1, 1, 1, 1);
    // Keeps the label out of UITree::Raycast, so a press on it lands on the image behind, such as
    // the close button's.
    t->raycastTarget = false;
    return t;
}

}  // namespace

AdScreen* AdScreen::Ensure() {
    // An object waiting to be destroyed can still be reached through the handle, so it is ruled
    // out here and a new screen is made.
    if (AdScreen* s = g_screen.Get(); s && !s->gameObject().markedForDestroy()) return s;
    auto* screen = ServiceContainer::gameObject()->AddComponent<AdScreen>();
    g_screen = screen;
    SceneManagement::ServiceFade::AddReceiver(
        sq::Ref<SceneManagement::IFadeCallbackReceiver>(screen, screen));
    return screen;
}

void AdScreen::OnScreenBeganToGetDark() {
    BaseBannerLifecycle::NotifyScreenBeganToGetDark();
}

void AdScreen::OnScreenBecameFullyVisible() {
    BaseBannerLifecycle::NotifyScreenBecameFullyVisible();
}

void AdScreen::Update() {
    // Ticking first lets Sync show this frame's state. Unscaled time keeps the ad running while
    // the game's time scale is zero.
    net::AdNetwork::Tick(sq::Time::unscaledDeltaTime());
    Sync();
}

void AdScreen::Build() {
    sq::RectTransform* root = Child(&ServiceContainer::canvas()->gameObject(), "AdScreen");
    Stretch(root);
    auto* canvas = root->gameObject().AddComponent<sq::Canvas>();
    // Without this flag UITree would put these graphics in the parent canvas's layer and the
    // sorting order would have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = ServiceContainer::canvas_sorting_order + 1;  // above every dialog
    root->gameObject().AddComponent<sq::GraphicRaycaster>();
    root_ = &root->gameObject();

    sq::RectTransform* full = Child(root_.Get(), "FullscreenAd");
    Stretch(full);
    backdrop_ = full->gameObject().AddComponent<sq::Image>();
    sq::RectTransform* title = Child(&full->gameObject(), "Title");
    // Anchors are fractions of the page: at 1000 units high, the title spans 550 to 750, with 40
    // units free on each side.
    title->SetAnchors({0, 0.55f}, {1, 0.75f});
    title->SetOffsetMin({40, 0});
    title->SetOffsetMax({-40, 0});
    title_ = Label(&title->gameObject(), "", 48);
    sq::RectTransform* body = Child(&full->gameObject(), "Body");
    body->SetAnchors({0, 0.35f}, {1, 0.55f});
    body->SetOffsetMin({40, 0});
    body->SetOffsetMax({-40, 0});
    body_ = Label(&body->gameObject(), "", 28);
    sq::RectTransform* count = Child(&full->gameObject(), "Countdown");
    count->SetAnchors({0, 0}, {1, 0.3f});
    count->SetOffsetMin({0, 0});
    count->SetOffsetMax({0, 0});
    countdown_ = Label(&count->gameObject(), "", 32);
    sq::RectTransform* close = Child(&full->gameObject(), "Close");
    // With anchor and pivot both in the top right corner, the offset leaves a gap of 20 units to
    // each edge.
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta({90, 90});
    close->SetAnchoredPosition({-20, -20});
    close->gameObject().AddComponent<sq::Image>()->color = sq::Color(0.8f, 0.2f, 0.2f, 1);
    Label(&close->gameObject(), "X", 40);
    // The press only informs the network; the page is hidden once Sync finds that no ad is
    // showing.
    close->gameObject().AddComponent<sq::Button>()->onClick.Connect([] { net::AdNetwork::PressClose(); });
    fullscreen_ = &full->gameObject();

    sq::RectTransform* strip = Child(root_.Get(), "BannerAd");
    strip->gameObject().AddComponent<sq::Image>()->color = sq::Color(0.95f, 0.8f, 0.2f, 1);
    Label(&strip->gameObject(), "Ad banner", 24)->color = sq::Color(0.1f, 0.1f, 0.1f, 1);
    bannerRect_ = strip;
    banner_ = &strip->gameObject();
}

void AdScreen::Sync() {
    const bool full = net::AdNetwork::showing();
    net::AdBannerView* view = AdsManager::bannerView();
    const bool strip = view && view->active();
    if (!root_.Get()) {
        // Nothing is built until there is an ad to show. If the root has been destroyed, it is
        // built again here.
        if (!full && !strip) return;
        Build();
    }
    fullscreen_.Get()->SetActive(full);
    if (full) {
        // The house ad is the maker's own promotion: its headline and text on a sea-green page.
        const bool house = net::AdNetwork::showingHouseAd();
        const auto* m = AdsManager::current();
        // Both a headline and a text are needed, as entries 0 and 1 are read below; otherwise the
        // generic title is used.
        const bool hasText = house && m && m->lastPageContent().size() >= 2;
        title_.Get()->SetText(hasText ? m->lastPageContent()[0] : "Advertisement");
        body_.Get()->SetText(hasText ? m->lastPageContent()[1] : "");
        backdrop_.Get()->color = house ? sq::Color(0.05f, 0.35f, 0.38f, 1) : sq::Color(0.08f, 0.1f, 0.16f, 1);
        // Rounding up makes 2.1 seconds show as 3, and the closing text appears only when no time
        // is left.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, net::AdNetwork::secondsLeft())));
        const bool rewarded = net::AdNetwork::showingKind() == net::AdFormat::Rewarded;
        countdown_.Get()->SetText(left > 0 ? (rewarded ? "Reward in " : "Closes in ") + std::to_string(left)
                                           : (rewarded ? "Reward granted" : "Thanks for watching"));
    }
    // The banner gives way to a fullscreen ad but is still placed below, ready for when the ad
    // ends.
    banner_.Get()->SetActive(strip && !full);
    // Past this point view can't be null, since strip is true only for an existing, active view.
    if (!strip) return;
    // Anchored at its edge, in pixels of the reference layout.
    const int spot = static_cast<int>(view->position);
    // Spots 1 and 4 go left, 2 and 5 right, the others to the middle; up to 2 is the top edge.
    // Spot 5 gives (1, 0), the bottom right corner.
    const float x = spot == 1 || spot == 4 ? 0.0f : spot == 2 || spot == 5 ? 1.0f : 0.5f;
    const float y = spot <= 2 ? 1.0f : 0.0f;
    sq::RectTransform* r = bannerRect_.Get();
    r->SetAnchors({x, y}, {x, y});
    // The pivot matches the anchor, so the strip grows inwards from its edge instead of hanging
    // half outside.
    r->SetPivot({x, y});
    r->SetAnchoredPosition({0, 0});
    r->SetSizeDelta({static_cast<float>(view->width_px), static_cast<float>(view->height_px)});
}

}  // namespace ZUV::ADS

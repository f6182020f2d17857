/*
 * Carries one scene change from preparation to release. Init starts it, CheckAllOffers lets offers
 * step in, ContinueLoad starts the load routine, and Complete clears the screen and gives up the
 * loader's hold on the handler. An opened ad delays the load until the ad's visibility event or
 * CompleteOffer calls ContinueLoad; other replies go on at once. The loader's transition_handler_
 * tells which handler is current, and one that has lost that place no longer starts a load.
 */
#include "framework/scenes/TransitionHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/ads/AdsInterop.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/ServiceFade.h"

namespace ZUV::SceneManagement {

namespace {
void Log(std::string_view m) {
    ZUVDebugExtensions::Log(ZUVDebug::SceneLoader, m);
}
float OrSettings(float seconds) {
    // Only negative values mean the settings' duration; 0 is kept and makes the fade immediate.
    return seconds < 0 ? ZUVSettings::settings().transition_duration : seconds;
}
}  // namespace

TransitionHandler::TransitionHandler(std::string target, float fade_in, float fade_out)
    : target_scene(std::move(target)),
      fade_in_duration(OrSettings(fade_in)),
      fade_out_duration(OrSettings(fade_out)) {}

void TransitionHandler::Init() {
    if (loadState != loadStateWaitOfPrepare) {
        Log("The call init the scene transition, was ignored since init already started.");
        return;
    }
    // The state moves on before the preparation runs, so a second Init, even one made from inside
    // it, is ignored.
    loadState = loadStatePrepare;
    PrepareTransition();
}

void TransitionHandler::RaiseScreenObscured() {
    if (!allow_screen_obscured_event) return;
    Log("Call Screen Obscured event");
    SceneLoaderBase::OnScreenObscured().Invoke();
}

OfferReply TransitionHandler::CheckAllOffers(const std::string& current_scene) {
    const OfferReply reply = SceneLoaderBase::CheckAllOffers(current_scene, target_scene);
    if (reply == OfferReply::ShowWithAds) {
        // Capturing this is enough, because WaitForAdClosed calls the lambda only while it holds a
        // locked pointer to the handler.
        WaitForAdClosed([this] {
            Log("Continue transition after all offers done");
            ContinueLoad();
        });
    } else {
        ContinueLoad();
    }
    return reply;
}

void TransitionHandler::WaitForAdClosed(std::function<void()> then) {
    // The handler owns the connection through adWait_, so a shared pointer in the lambda would
    // form a cycle and keep the handler alive. The event with visible set is passed over; the
    // first one reporting the ad hidden ends the wait.
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    adWait_ = ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged().Connect([weak, then](bool visible) {
        auto self = weak.lock();
        if (visible || !self) return;
        self->adWait_.Disconnect();
        then();
    });
}

void TransitionHandler::ContinueLoad() {
    // Both the closing ad and CompleteOffer can arrive here for the same transition; the flag lets
    // only the first start a load.
    if (loadStarted_) {
        Log("The call to continue loading the scene, after processing the Scene Offers, was ignored since "
            "the load "
            "already started.");
        return;
    }
    if (SceneLoaderBase::GetTransitionHandler().get() != this) return;  // stopped meanwhile
    Log("Start coroutine of Load scene resources");
    loadStarted_ = true;
    auto self = shared_from_this();
    // The pointer is passed as a parameter, not captured: a parameter is copied into the
    // coroutine's frame and keeps the handler alive until LoadAction ends, while a capture would
    // die with the temporary lambda at the first suspension.
    loadAction = Utility::CoroutineHandler::Start(
        [](std::shared_ptr<TransitionHandler> h) -> sq::Coroutine { co_await h->LoadAction(); }(self));
}

void TransitionHandler::CompleteOffer(ISceneOffer*) {
    ContinueLoad();
}

std::shared_ptr<sq::AsyncOperation> TransitionHandler::LoadTarget() {
    Log("Load target scene: " + target_scene);
    auto op = sq::SceneManager::LoadSceneAsync(target_scene, sq::LoadSceneMode::Single);
    const std::string first = SceneLoaderBase::first_scene();
    // A null operation means the scene could not be loaded, and the first scene takes its place.
    // If the target already was the first scene, a retry would be pointless and is left out.
    if (!op && target_scene != first) {
        target_scene = first;
        op = sq::SceneManager::LoadSceneAsync(target_scene, sq::LoadSceneMode::Single);
    }
    if (!op) {
        ZUVDebugExtensions::Error(ZUVDebug::SceneLoader, "First scene " + target_scene + " are not found.");
        SceneLoaderBase::ShowNoConnectionWarning();
        // The transition ends here, so later transitions are not refused forever.
        fade_out_duration = 0;
        Complete();
    }
    // Null tells the caller that the transition has already been completed here.
    return op;
}

sq::Coroutine TransitionHandler::WaitAnimationRest(double start) {
    if (animation_duration <= 0) co_return;
    // Time already spent counts: with a duration of 2 s and 1.5 s gone since start, 0.5 s is
    // waited; after 3 s, nothing. Real time is used, so a changed time scale does not stretch the
    // wait.
    const double left = animation_duration - (sq::Time::unscaledTimeAsDouble() - start);
    if (left > 0) co_await sq::WaitForSecondsRealtime{float(left)};
}

void TransitionHandler::Complete() {
    // Disconnected first, so an ad that closes later cannot call back into a finished transition.
    adWait_.Disconnect();
    if (visible_loading_ui) ServiceFade::HideLoadingUI();
    ServiceFade::FadeScreen(0, fade_out_duration, nullptr, fade_color);
    CompleteTransition();
}

void TransitionHandler::CompleteTransition() {
    if (ZUVDebugExtensions::IsEnabled(ZUVDebug::SceneLoader))
        Log(std::string("Complete ") + KindName() + ": " + target_scene);
    // Only the current handler clears the slot; an older one completing late must not release a
    // newer transition.
    if (SceneLoaderBase::transition_handler_.get() == this) SceneLoaderBase::transition_handler_.reset();
}

TransitionHandler* TransitionHandler::AllowSceneActivation(bool allow) {
    Log(std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
    allow_done_transition = allow;
    return this;
}

TransitionHandler* TransitionHandler::VisibleLoading(bool visible) {
    visible_loading_ui = visible;
    return this;
}
TransitionHandler* TransitionHandler::FadeColor(sq::Color color) {
    fade_color = color;
    return this;
}
TransitionHandler* TransitionHandler::HandleILoadable(bool handle) {
    handle_loadables = handle;
    return this;
}
TransitionHandler* TransitionHandler::FadeInDuration(float seconds) {
    fade_in_duration = OrSettings(seconds);
    return this;
}
TransitionHandler* TransitionHandler::FadeOutDuration(float seconds) {
    fade_out_duration = OrSettings(seconds);
    return this;
}
TransitionHandler* TransitionHandler::AllowScreenObscuredEvent(bool allow) {
    Log("Set Wait of allowance to complete transition");
    allow_screen_obscured_event = allow;
    return this;
}
TransitionHandler* TransitionHandler::AnimationDuration(float seconds) {
    animation_duration = seconds;
    return this;
}

void TransitionHandler::Stop() {
    // The local pointer keeps the handler alive while Complete drops the loader's reference. The
    // load routine is stopped before that, so it cannot go on after the release, and the zero
    // duration clears the screen at once.
    auto h = SceneLoaderBase::GetTransitionHandler();
    if (!h) return;
    Log("Stop transition action");
    sq::Routines::Stop(h->loadAction);
    h->fade_out_duration = 0;
    h->Complete();
}

}  // namespace ZUV::SceneManagement

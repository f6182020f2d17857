/*
 * Runs the transitions whose work happens behind a darkened screen. PrepareTransition fades the
 * overlay to 1, and its callback asks the offers, shows an ad or goes straight on to ContinueLoad.
 * LoadAction then runs the waiting loadables, waits out the animation and finishes with Complete.
 * Two kinds load a target scene, one of them after unloading the old scene first; the simulated
 * ones keep the scene and call screen_changed. Fade callbacks and routines hold the transition
 * through shared_from_this, so it must be owned by a shared_ptr before it starts.
 */
#include "framework/scenes/TransitionKinds.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/ads/AdsInterop.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/CatchedException.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/ZUVDebug.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/ServiceFade.h"

namespace ZUV::SceneManagement {

namespace {

void Log(std::string_view m) {
    ZUVDebugExtensions::Log(ZUVDebug::SceneLoader, m);
}

// False without an active scene, so a loop waiting on it goes on. Case is ignored but lengths must
// match: "Map" equals "map", not "Map2". The casts are needed because tolower is undefined for
// negative char values.
bool ActiveIs(const std::string& name) {
    sq::Scene* s = sq::SceneManager::GetActiveScene();
    if (!s) return false;
    return std::equal(s->name().begin(), s->name().end(), name.begin(), name.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Runs the waiting loadables when asked to; otherwise (or when none wait) one frame passes.
sq::Coroutine RunLoadables(bool handle) {
    if (!handle) co_return;
    if (auto r = SceneLoaderBase::LoadResourcesAction())
        co_await std::move(*r);
    else
        co_await sq::NextFrame;
}

}  // namespace

void CallScreenChanged(Utility::Action& screen_changed) {
    Log("Simulation call Screen Changed event");
    if (screen_changed.IsNull()) return;
    // The transition is already complete here, so an exception from the callback is logged instead
    // of unwinding into the LoadAction routine.
    try {
        screen_changed();
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::SceneLoader, "On Screen Changed", e);
    }
}

// ---------------------------------------------------------------- main

void TransitionHandlerMain::PrepareTransition() {
    Log("Prepare default transition");
    // The callback keeps the transition alive through the fade. The cast to this class lets the
    // lambda call the protected members of the base.
    auto self = std::static_pointer_cast<TransitionHandlerMain>(shared_from_this());
    ServiceFade::FadeScreen(
        1, fade_in_duration,
        [self] {
            self->RaiseScreenObscured();
            self->CheckAllOffers(SceneLoaderBase::GetCurrentSceneName());
        },
        fade_color);
}

sq::Coroutine TransitionHandlerMain::LoadAction() {
    auto self = shared_from_this();  // alive until the routine ends
    if (visible_loading_ui) ServiceFade::ShowLoadingUI();
    SceneLoaderBase::ChangeLoadProgress(0.01f);
    // Taken before the loadables, so WaitAnimationRest measures from here and their running time
    // is not added on top of the animation.
    const double start = sq::Time::unscaledTimeAsDouble();
    co_await RunLoadables(handle_loadables);
    operation = LoadTarget();
    if (!operation) co_return;
    // AllowSceneActivation calls made before the operation existed only set the flag, so it is
    // copied over here; later calls reach the operation directly.
    operation->allowSceneActivation = allow_done_transition;
    co_await WaitAnimationRest(start);
    while (!operation->isDone()) {
        SceneLoaderBase::ChangeLoadProgress(std::min(operation->progress() + 0.05f, 1.0f));
        co_await sq::NextFrame;
    }
    SceneLoaderBase::ChangeLoadProgress(1);
    // A finished operation is not enough: the caller may still hold the transition back, and the
    // target must be the active scene before Complete.
    while (!allow_done_transition || !ActiveIs(target_scene))
        co_await sq::NextFrame;
    Complete();
}

TransitionHandler* TransitionHandlerMain::AllowSceneActivation(bool allow) {
    TransitionHandler::AllowSceneActivation(allow);
    if (operation) operation->allowSceneActivation = allow;
    return this;
}

// ---------------------------------------------------------------- via empty

TransitionViaEmpty::TransitionViaEmpty(std::string target) : TransitionHandler(std::move(target), -1, -1) {}

void TransitionViaEmpty::PrepareTransition() {
    Log("Prepare transition via empty");
    auto self = std::static_pointer_cast<TransitionViaEmpty>(shared_from_this());
    ServiceFade::FadeScreen(
        1, fade_in_duration,
        [self] {
            self->RaiseScreenObscured();
            if (self->visible_loading_ui) ServiceFade::ShowLoadingUI();
            SceneLoaderBase::ChangeLoadProgress(0.01f);
            // Read now because EmptyStep makes the empty scene active, yet still needs the old
            // scene's name to unload it and to ask the offers.
            self->current_scene = SceneLoaderBase::GetCurrentSceneName();
            Utility::CoroutineHandler::Start(self->EmptyStep());
        },
        fade_color);
}

sq::Coroutine TransitionViaEmpty::EmptyStep() {
    auto self = shared_from_this();
    Log("Load empty scene");
    sq::Scene* empty = sq::SceneManager::CreateScene(SceneLoaderBase::none_scene);
    sq::SceneManager::SetActiveScene(empty);
    if (auto unload = sq::SceneManager::UnloadSceneAsync(current_scene)) {
        while (!unload->isDone()) {
            SceneLoaderBase::ChangeLoadProgress(unload->progress() * 0.5f);
            co_await sq::NextFrame;
        }
    }
    // Offers are asked only after the old scene is gone. With an ad showing, the overlay turns
    // transparent; LoadAction sets it back to 1 before loading.
    if (CheckAllOffers(current_scene) == OfferReply::ShowWithAds) ServiceFade::SetAlpha(0);
}

sq::Coroutine TransitionViaEmpty::LoadAction() {
    auto self = shared_from_this();
    ServiceFade::SetAlpha(1);
    const double start = sq::Time::unscaledTimeAsDouble();
    co_await RunLoadables(handle_loadables);
    operation = LoadTarget();
    if (!operation) co_return;
    operation->allowSceneActivation = allow_done_transition;
    co_await WaitAnimationRest(start);
    while (!operation->isDone()) {
        // Continues the bar where EmptyStep left it: unloading covers 0 to 0.5, loading starts at
        // 0.6. A progress of 0.5 shows as 0.85, and 0.9 would give 1.05, hence the cap.
        SceneLoaderBase::ChangeLoadProgress(std::min(operation->progress() * 0.5f + 0.6f, 1.0f));
        co_await sq::NextFrame;
    }
    SceneLoaderBase::ChangeLoadProgress(1);
    while (!allow_done_transition || !SceneLoaderBase::IsSceneActive(target_scene))
        co_await sq::NextFrame;
    Complete();
}

TransitionHandler* TransitionViaEmpty::AllowSceneActivation(bool allow) {
    TransitionHandler::AllowSceneActivation(allow);
    if (operation) operation->allowSceneActivation = allow;
    return this;
}

// ---------------------------------------------------------------- simulation

SimulationTransition::SimulationTransition(std::string target, Utility::Action on_screen_changed,
                                           float duration)
    : TransitionHandler(std::move(target), duration, duration), screen_changed(std::move(on_screen_changed)) {
    visible_loading_ui = false;
    fade_color = sq::Color::black();
}

void SimulationTransition::PrepareTransition() {
    Log("Prepare simulation transition without change scene");
    auto self = std::static_pointer_cast<SimulationTransition>(shared_from_this());
    ServiceFade::FadeScreen(
        1, fade_in_duration,
        [self] {
            self->RaiseScreenObscured();
            self->OnScreenDark();
        },
        fade_color);
}

sq::Coroutine SimulationTransition::LoadAction() {
    auto self = shared_from_this();
    const double start = sq::Time::unscaledTimeAsDouble();
    // Goes first so that an offer scene is unloaded before the loadables run. The loading UI
    // appears only if some are waiting, so a transition with nothing to load shows none.
    co_await BeforeLoadables();
    if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
        if (visible_loading_ui) ServiceFade::ShowLoadingUI();
        co_await RunLoadables(true);
    }
    co_await WaitAnimationRest(start);
    while (!allow_done_transition)
        co_await sq::NextFrame;
    BeforeComplete();
    Complete();
    // Runs last, once the transition has completed. The self reference keeps screen_changed valid
    // even if Complete drops the loader's hold on this object.
    CallScreenChanged(screen_changed);
}

// The target is a fixed name rather than a scene to open: the simulated LoadAction never calls
// LoadTarget.
SimulationTransitionHandler::SimulationTransitionHandler(Utility::Action on_screen_changed,
                                                         Utility::Action ads, float duration)
    : SimulationTransition(std::string(SceneLoaderBase::transition_simulation), std::move(on_screen_changed),
                           duration),
      show_ads(std::move(ads)) {}

void SimulationTransitionHandler::OnScreenDark() {
    if (show_ads.IsNull() || ADS::Core::AdsInterop::isFullscreenAdVisible()) {
        ContinueLoad();
        return;
    }
    auto self = std::static_pointer_cast<SimulationTransitionHandler>(shared_from_this());
    // The wait is set up before show_ads runs, so an ad that closes during that call is not
    // missed.
    WaitForAdClosed([self] { self->ContinueLoad(); });
    show_ads();
}

// ---------------------------------------------------------------- simulation with offers

SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(std::string name,
                                                                     Utility::Action on_screen_changed,
                                                                     float duration)
    : SimulationTransition(name, std::move(on_screen_changed), duration), transition_name(name) {}

void SimulationTransitionOffersHandler::OnScreenDark() {
    // Decides who resumes the transition: Skipped goes on at once, ShowWithAds when the ad closes,
    // and any other reply shows an offer scene, after which nothing continues until CompleteOffer
    // is called.
    const OfferReply reply =
        SceneLoaderBase::CheckAllOffers(transition_name, std::string(SceneLoaderBase::transition_simulation));
    if (reply == OfferReply::Skipped) {
        ContinueLoad();
    } else if (reply == OfferReply::ShowWithAds) {
        auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this());
        WaitForAdClosed([self] { self->ContinueLoad(); });
    } else {
        Utility::CoroutineHandler::Start(ShowOfferScene());
    }
}

sq::Coroutine SimulationTransitionOffersHandler::ShowOfferScene() {
    auto self = shared_from_this();
    if (visible_loading_ui) ServiceFade::ShowLoadingUI();
    Log("Load Offer scene: " + target_scene);
    offerLoad_ = sq::SceneManager::LoadSceneAsync(target_scene, sq::LoadSceneMode::Additive);
    // The load is already running, so the two waits overlap: 2 seconds of animation with a 1.5
    // second load take about 2 seconds, not 3.5.
    if (animation_duration > 0) co_await sq::WaitForSecondsRealtime{animation_duration};
    while (offerLoad_ && !offerLoad_->isDone())
        co_await sq::NextFrame;
    if (sq::Scene* offer = sq::SceneManager::GetSceneByName(target_scene)) {
        // The offer is loaded on top of the current scene, which stays. The first audio listener
        // found under a root object is switched off so that it does not compete with one in the
        // scene below.
        for (auto& object : offer->objects())
            if (!object->transform().parent())
                if (auto* listener = object->GetComponentInChildren<sq::AudioListener>()) {
                    listener->SetEnabled(false);
                    break;
                }
        sq::SceneManager::SetActiveScene(offer);
    }
    ServiceFade::HideLoadingUI();
    loadAction = {};
    ServiceFade::FadeScreen(0, fade_out_duration, nullptr);
}

void SimulationTransitionOffersHandler::CompleteOffer(ISceneOffer*) {
    Log("Complete offer");
    auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this());
    // Darkens again, since ShowOfferScene had cleared the screen for the offer. ContinueLoad then
    // leads to BeforeLoadables, which removes the offer scene unseen.
    ServiceFade::FadeScreen(
        1, fade_in_duration, [self] { self->ContinueLoad(); }, fade_color);
}

sq::Coroutine SimulationTransitionOffersHandler::BeforeLoadables() {
    // An offer scene shown meanwhile goes, and the transition is about its own name again.
    if (target_scene == transition_name) co_return;
    // With transition_name "Shop" and target_scene "OfferA", "OfferA" is unloaded and target_scene
    // returns to "Shop". Without an unload operation there is nothing to wait for, but the name is
    // still restored.
    if (auto unload = sq::SceneManager::UnloadSceneAsync(target_scene))
        while (!unload->isDone())
            co_await sq::NextFrame;
    target_scene = transition_name;
}

void SimulationTransitionOffersHandler::BeforeComplete() {
    AnalyticsManager::Log("LogScreen", transition_name);
}

}  // namespace ZUV::SceneManagement

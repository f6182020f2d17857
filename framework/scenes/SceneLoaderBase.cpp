/*
 * Starts scene transitions and keeps what they share: the running handler, the waiting loadables
 * and the offers. The public starters build a handler and pass it to ApplyTransition, which admits
 * one at a time and defers its Init through NextFrameCall. LoadResourcesAction supplies the
 * routine that works off the loadables, and CheckAllOffers asks the offers whether one of them
 * acts before the target scene. The state is static and has no locking, so calls must not overlap
 * across threads.
 */
#include "framework/scenes/SceneLoaderBase.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"
#include "framework/scenes/LoadResources.h"
#include "framework/scenes/TransitionKinds.h"
#include "framework/ui/WarningPanel.h"

namespace ZUV::SceneManagement {

namespace {

void Log(std::string_view m) {
    ZUVDebugExtensions::Log(ZUVDebug::SceneLoader, m);
}
void Error(std::string_view m) {
    ZUVDebugExtensions::Error(ZUVDebug::SceneLoader, m);
}
bool Enabled() {
    return ZUVDebugExtensions::IsEnabled(ZUVDebug::SceneLoader);
}

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter too: tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A function-local static exists from its first use, so kinds can be registered even during static
// initialisation of other files. The vector keeps registration order, which decides between equal
// priorities.
std::vector<std::pair<std::string, SceneLoaderBase::OfferFactory>>& OfferKinds() {
    static std::vector<std::pair<std::string, SceneLoaderBase::OfferFactory>> kinds;
    return kinds;
}

std::function<void()>& NoConnectionWarning() {
    static std::function<void()> show;
    return show;
}

sq::Event<float>& ProgressEvent() {
    static sq::Event<float> e;
    return e;
}

std::string OfferName(ISceneOffer& o) {
    return o.KindName() + ":" + o.OfferScene();
}

}  // namespace

// ---------------------------------------------------------------- starting transitions

SceneLoaderBase::Handler SceneLoaderBase::SwitchToScene(std::string_view target, float fade_duration) {
    return ApplyTransition(
        std::make_shared<TransitionHandlerMain>(std::string(target), fade_duration, fade_duration));
}

// The load mode is accepted but has no effect.
SceneLoaderBase::Handler SceneLoaderBase::SwitchToScene(std::string_view target, float fade_duration,
                                                        sq::LoadSceneMode) {
    return SwitchToScene(target, fade_duration);
}

SceneLoaderBase::Handler SceneLoaderBase::SwitchToScene(std::string_view target, TransitionMethod type,
                                                        float fade_duration, sq::LoadSceneMode) {
    // Default is resolved before the duration is chosen, because the setting may itself be None:
    // Default with a fade of 0.5 then gives 0.
    if (type == TransitionMethod::Default) type = ZUVSettings::settings().transition_method;
    const float d = type == TransitionMethod::None ? 0.0f : fade_duration;
    return SwitchToScene(target, d);
}

SceneLoaderBase::Handler SceneLoaderBase::SwitchViaEmpty(std::string_view target) {
    return ApplyTransition(std::make_shared<TransitionViaEmpty>(std::string(target)));
}

SceneLoaderBase::Handler SceneLoaderBase::SimulateTransition(Utility::Action on_screen_obscured,
                                                             Utility::Action show_ads,
                                                             float override_duration) {
    return ApplyTransition(std::make_shared<SimulationTransitionHandler>(
        std::move(on_screen_obscured), std::move(show_ads), override_duration));
}

SceneLoaderBase::Handler SceneLoaderBase::SimulateTransition(std::string_view name,
                                                             Utility::Action on_screen_obscured,
                                                             float override_duration) {
    return ApplyTransition(std::make_shared<SimulationTransitionOffersHandler>(
        std::string(name), std::move(on_screen_obscured), override_duration));
}

SceneLoaderBase::Handler SceneLoaderBase::SwithToFirstScene() {
    return SwitchToScene(first_scene(), -1);
}

// While a transition is running, the caller gets that running handler back, not the one passed in,
// so the result may lead to another scene. A null or refused handler gives null. A handler serves
// for one transition only.
SceneLoaderBase::Handler SceneLoaderBase::ApplyTransition(Handler handler) {
    if (transition_handler_) {
        Error("There is still a transition to the scene, so the next transition is impossible!");
        return transition_handler_;
    }
    if (!handler) return nullptr;
    if (handler->target_scene.empty() || handler->target_scene == none_scene) {
        Error("Switch to Null scene is impossible!");
        return nullptr;
    }
    if (handler->loadStarted_ || handler->loadState != TransitionHandler::loadStateAwake) {
        Error("The current transition is considered completed and cannot be reused.");
        return nullptr;
    }
    // Leaving the awake state is what makes a second use of this handler fail the check above.
    handler->loadState = TransitionHandler::loadStateWaitOfPrepare;
    // Set before Init is queued, so another request in the same frame already finds a transition
    // running.
    transition_handler_ = handler;
    // The lambda holds its own reference, which keeps the handler alive until Init has run. The
    // delay also lets the caller finish setting up the returned handler.
    Utility::NextFrameCall::Add([handler] { handler->Init(); });
    Log(std::string("Apply ") + handler->KindName() + ": " + handler->target_scene);
    return handler;
}

// ---------------------------------------------------------------- queries

std::string SceneLoaderBase::GetCurrentSceneName() {
    sq::Scene* s = sq::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

std::string SceneLoaderBase::GetTargetSceneName() {
    return transition_handler_ ? transition_handler_->target_scene : GetCurrentSceneName();
}

bool SceneLoaderBase::IsSceneActive(std::string_view name) {
    sq::Scene* s = sq::SceneManager::GetActiveScene();
    if (!s) return false;
    if (EqualsNoCase(s->name(), name)) return true;
    // The scene with build index 0 also answers to none_scene, whatever its real name.
    return s->buildIndex() == 0 && EqualsNoCase(name, none_scene);
}

std::string SceneLoaderBase::first_scene() {
    return ZUVSettings::settings().first_scene_name;
}
float SceneLoaderBase::transition_duration() {
    return ZUVSettings::settings().transition_duration;
}

void SceneLoaderBase::SetTargetScene(std::string_view scene) {
    if (!transition_handler_) {
        Error("You can set the target scene only when switching the scene transition.");
        return;
    }
    transition_handler_->target_scene = std::string(scene);
}

// ---------------------------------------------------------------- loadables

void SceneLoaderBase::AddLoadable(std::shared_ptr<ILoadable> loadable) {
    if (!loadable || loadable->isDone()) return;
    loaddable_list_.push_back(std::move(loadable));
}

// Works by identifier, so other entries that share it go as well. A finished loadable is left
// alone here; IsResourcesAreWaiting or the end of LoadResources::Run drops it from the list.
void SceneLoaderBase::RemoveLoadable(const std::shared_ptr<ILoadable>& loadable) {
    if (!loadable || loadable->isDone()) return;
    RemoveLoadable(loadable->identifier());
}

void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
    // The copy keeps the loadables alive after the erase. Dispose then runs when the list no
    // longer holds them, and may change the list without disturbing this loop.
    auto list = loaddable_list_;
    std::erase_if(loaddable_list_, [&](auto& l) { return l->identifier() == identifier; });
    for (auto& l : list) {
        if (l->identifier() != identifier) continue;
        try {
            l->Dispose();
        } catch (const std::exception& e) {
            // Caught per entry, so one failing Dispose doesn't keep the others from theirs.
            ZUVDebugExtensions::Exception(ZUVDebug::SceneLoader, "Loadable", e);
        }
    }
}

// More than a query: once every entry is done, it empties the list. A single unfinished entry
// leaves the whole list as it is, finished ones included.
bool SceneLoaderBase::IsResourcesAreWaiting() {
    for (auto& l : loaddable_list_)
        if (!l->isDone()) return true;
    loaddable_list_.clear();
    return false;
}

bool SceneLoaderBase::IsWaiting(const ILoadable* loadable) {
    return std::any_of(loaddable_list_.begin(), loaddable_list_.end(),
                       [&](auto& l) { return l.get() == loadable; });
}

// No value means there is nothing to wait for, so the caller can go straight on.
std::optional<sq::Coroutine> SceneLoaderBase::LoadResourcesAction() {
    if (!IsResourcesAreWaiting()) {
        Log("Not found waiting respurces for target scene");
        return std::nullopt;
    }
    auto resources = std::make_shared<LoadResources>();
    // The shared pointer is a parameter, not a capture: parameters are copied into the coroutine
    // frame, while captures would die with this temporary lambda. LoadResources thus lives as long
    // as its routine.
    return [](std::shared_ptr<LoadResources> r) -> sq::Coroutine { co_await r->Run(); }(resources);
}

// ---------------------------------------------------------------- offers

std::vector<std::shared_ptr<ISceneOffer>>& SceneLoaderBase::offers() {
    if (!offers_list_) {
        offers_list_ = std::make_unique<std::vector<std::shared_ptr<ISceneOffer>>>();
        offers_list_->reserve(4);
    }
    return *offers_list_;
}

// Ascending, because CheckAllOffers walks the list from the back. With the stable sort, the later
// of two equal priorities is asked first: A(1), B(5), C(5) are asked as C, B, A.
bool SceneLoaderBase::SortByPriority(const std::shared_ptr<ISceneOffer>& x,
                                     const std::shared_ptr<ISceneOffer>& y) {
    return x->priority() < y->priority();
}

// A known name gets the new factory but keeps its place in the order.
void SceneLoaderBase::RegisterOfferKind(std::string kind_name, OfferFactory factory) {
    for (auto& [name, f] : OfferKinds())
        if (name == kind_name) {
            f = std::move(factory);
            return;
        }
    OfferKinds().emplace_back(std::move(kind_name), std::move(factory));
}

// Each factory has its own try block, so a failing kind is logged and the rest are still created.
// Empty offers are dropped without a log line.
void SceneLoaderBase::InitializeSceneOffers() {
    auto& list = offers();
    for (auto& [name, factory] : OfferKinds()) {
        try {
            std::shared_ptr<ISceneOffer> offer = factory ? factory() : nullptr;
            if (!offer) {
                Error("Offer " + name + " are not ISceneOffer");
                continue;
            }
            if (!offer->IsEmpty()) list.push_back(std::move(offer));
        } catch (const std::exception& e) {
            ZUVDebugExtensions::Exception(ZUVDebug::SceneLoader, "create offer", e);
        }
    }
    std::stable_sort(list.begin(), list.end(), SortByPriority);
    Log("Initialize Scene Offers count: " + std::to_string(list.size()));
}

// Compares addresses, so two separate offers of the same kind can both be registered.
bool SceneLoaderBase::HasOffer(const ISceneOffer* offer) {
    auto& l = offers();
    return std::any_of(l.begin(), l.end(), [&](auto& o) { return o.get() == offer; });
}

void SceneLoaderBase::AddOffer(std::shared_ptr<ISceneOffer> offer) {
    if (!offer || offer->IsEmpty() || HasOffer(offer.get())) return;
    auto& l = offers();
    l.push_back(offer);
    std::stable_sort(l.begin(), l.end(), SortByPriority);
    if (Enabled()) Log("Add Scene Offer: " + OfferName(*offer));
}

void SceneLoaderBase::RemoveOffer(const ISceneOffer* offer) {
    auto& l = offers();
    auto it = std::find_if(l.begin(), l.end(), [&](auto& o) { return o.get() == offer; });
    if (it == l.end()) return;
    if (Enabled()) Log("Remove Scene Offer: " + OfferName(**it));
    l.erase(it);
}

// Scenes that belong to a registered offer are not recorded. Going from Menu through an offer's
// scene to Level, the second check sees the offer's scene as current and leaves Menu as the
// previous one.
void SceneLoaderBase::RecordPrevious(const std::string& current_scene) {
    for (auto& o : offers())
        if (!o->OfferScene().empty() && o->OfferScene() == current_scene) return;
    previous_scene_ = current_scene;
}

// Returns the reply of the first offer that acts, or Skipped. Each outcome also updates
// suspended_scene_ and the previous scene, so a call is never a mere question.
OfferReply SceneLoaderBase::CheckAllOffers(const std::string& current, const std::string& target) {
    // Copies: an offer that redirects changes the transition's target, which `target` may be.
    const std::string current_scene = current, target_scene = target;
    if (!offers_list_) {
        offers();
        InitializeSceneOffers();
    }
    auto& list = offers();
    if (list.empty()) {
        Log("Check Scene Offers skipped, offers not found");
        suspended_scene_.clear();
        RecordPrevious(current_scene);
        Log("All Offers are checked and skipped");
        return OfferReply::Skipped;
    }
    Log("Check Scene Offers found: " + std::to_string(list.size()));
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        // TryShow may shrink the list. If the last of four offers removes itself and one more, two
        // remain: index 2 is passed over here and the walk goes on at 1.
        if (i >= int(list.size())) continue;
        // This reference keeps the offer alive even if it takes itself off the list during
        // TryShow.
        std::shared_ptr<ISceneOffer> offer = list[size_t(i)];
        if (!offer->IsValid()) {
            if (Enabled()) Log("Check Scene Offers removed invalid: " + OfferName(*offer));
            // Erasing moves only the entries behind i, which have had their turn, so counting down
            // stays correct.
            list.erase(list.begin() + i);
            continue;
        }
        OfferReply reply = OfferReply::Skipped;
        try {
            reply = offer->TryShow(current_scene, target_scene);
        } catch (const std::exception& e) {
            ZUVDebugExtensions::Exception(ZUVDebug::SceneLoader, "offer", e);
            // An offer that throws counts as skipped, and the next one is asked.
            continue;
        }
        if (reply == OfferReply::ShowWithAds) {
            suspended_scene_.clear();
            if (Enabled()) Log("Scene Offer Shown with Ads: " + OfferName(*offer));
            RecordPrevious(current_scene);
            return reply;
        }
        if (reply == OfferReply::ShownNoAds) {
            if (Enabled()) Log("Scene Offer redirect to " + GetTargetSceneName() + ": " + OfferName(*offer));
            // Keeps the scene the transition was heading for before the redirect; by now
            // GetTargetSceneName may already name the offer's scene. The other outcomes clear it.
            suspended_scene_ = target_scene;
            RecordPrevious(current_scene);
            return reply;
        }
    }
    suspended_scene_.clear();
    RecordPrevious(current_scene);
    Log("All Offers are checked and skipped");
    return OfferReply::Skipped;
}

// ---------------------------------------------------------------- events, start-up

sq::Event<float>& SceneLoaderBase::OnLoadProgressChange() {
    return ProgressEvent();
}

// A listener's exception is logged here, so it can't end the LoadResources routine that publishes
// the progress.
void SceneLoaderBase::ChangeLoadProgress(float percent) {
    try {
        ProgressEvent().Invoke(percent);
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::SceneLoader, "OnLoadProgressChange", e);
    }
}

void SceneLoaderBase::SetNoConnectionWarning(std::function<void()> show) {
    NoConnectionWarning() = std::move(show);
}

void SceneLoaderBase::ShowNoConnectionWarning() {
    if (NoConnectionWarning())
        NoConnectionWarning()();
    else
        UI::WarningPanel::ShowNoConnection();
}

void SceneLoaderBase::StaticAwake() {
    AwakeStatic::Done<SceneLoaderBase>();
    // Only a start in zero_scene leads on to the first scene; a run begun in any other scene stays
    // there.
    if (GetCurrentSceneName() != zero_scene) return;
    Utility::CoroutineHandler::Start(sq::WaitForEndOfFrame{}, [] { SwithToFirstScene(); });
}

void SceneLoaderBase::ResetForTests() {
    // Stopped first, because the routine's handle is a member of the handler released next.
    if (transition_handler_) sq::Routines::Stop(transition_handler_->loadAction);
    transition_handler_.reset();
    loaddable_list_.clear();
    offers_list_.reset();
    // The factories go too, so kinds must be registered again before offers can be created from
    // them. Listeners of the progress event stay connected.
    OfferKinds().clear();
    screenObscured_.Clear();
    suspended_scene_.clear();
    previous_scene_ = "None";
    NoConnectionWarning() = nullptr;
}

}  // namespace ZUV::SceneManagement

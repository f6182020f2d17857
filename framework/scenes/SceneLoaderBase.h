#pragma once
// The framework's one way of changing scenes: one transition at a time (see
// TransitionHandler), registered offers asked between the scenes, waiting loadables run with
// a progress display, and simulated transitions that change no scene.
//   SceneLoaderBase::SwitchToScene("Map", -1);             // settings' durations
//   SceneLoaderBase::OnScreenObscured() += Action(this, &Menu::Hide);
//   SceneLoaderBase::AddLoadable(remoteConfig);            // the next transition waits for it
// Everything runs on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "framework/core/Delegate.h"
#include "framework/core/SafeEvent.h"
#include "framework/core/TransitionMethod.h"
#include "framework/scenes/ILoadable.h"
#include "framework/scenes/ISceneOffer.h"
#include "framework/scenes/TransitionHandler.h"

namespace ZUV::SceneManagement {

class SceneLoaderBase {
public:
    static constexpr std::string_view zero_scene = "InitScene";
    static constexpr std::string_view none_scene = "None";
    static constexpr std::string_view transition_simulation = "Simulation-Scene";

    using Handler = std::shared_ptr<TransitionHandler>;

    static Handler SwitchToScene(std::string_view target_scene, float fade_duration);
    static Handler SwitchToScene(std::string_view target_scene, float fade_duration, sq::LoadSceneMode mode);
    static Handler SwitchToScene(std::string_view target_scene, TransitionMethod transition_type,
                                 float fade_duration, sq::LoadSceneMode mode);
    static Handler SwitchViaEmpty(std::string_view target_scene);
    static Handler SimulateTransition(Utility::Action on_screen_obscured, Utility::Action show_ads,
                                      float override_duration);
    static Handler SimulateTransition(std::string_view name, Utility::Action on_screen_obscured,
                                      float override_duration);
    static Handler SwithToFirstScene();
    static Handler ApplyTransition(Handler handler);

    static bool IsLoadingLevel() { return transition_handler_ != nullptr; }
    static Handler GetTransitionHandler() { return transition_handler_; }
    static std::string GetCurrentSceneName();
    static std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
    static std::string GetTargetSceneName();
    static const std::string& GetSuspendedSceneName() { return suspended_scene_; }
    static const std::string& GetPreviousSceneName() { return previous_scene_; }
    static bool IsSceneActive(std::string_view name);
    static std::string first_scene();
    static float transition_duration();
    static void SetTargetScene(std::string_view scene);

    // Loadables.
    static void AddLoadable(std::shared_ptr<ILoadable> loadable);
    static void RemoveLoadable(const std::shared_ptr<ILoadable>& loadable);
    static void RemoveLoadable(const std::string& identifier);
    template <class T>
    static std::shared_ptr<T> FindLoadable() {
        for (auto& l : loaddable_list_)
            if (auto t = std::dynamic_pointer_cast<T>(l)) return t;
        return nullptr;
    }
    static bool IsResourcesAreWaiting();
    static bool IsWaiting(const ILoadable* loadable);
    // The routine that runs every waiting loadable; none (with a log line) when nothing waits.
    static std::optional<sq::Coroutine> LoadResourcesAction();
    static const std::vector<std::shared_ptr<ILoadable>>& loaddable_list() { return loaddable_list_; }
    static void EraseLoadables(const std::function<bool(const ILoadable&)>& which) {
        std::erase_if(loaddable_list_, [&](auto& l) { return which(*l); });
    }

    // Offers.
    static void AddOffer(std::shared_ptr<ISceneOffer> offer);
    static void RemoveOffer(const ISceneOffer* offer);
    template <class T>
    static void RemoveOffers() {
        std::erase_if(offers(), [](auto& o) { return dynamic_cast<T*>(o.get()) != nullptr; });
    }
    template <class T>
    static std::shared_ptr<T> FindOffer() {
        for (auto& o : offers())
            if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
        return nullptr;
    }
    static bool HasOffer(const ISceneOffer* offer);
    static void InitializeSceneOffers();
    static OfferReply CheckAllOffers(const std::string& current_scene, const std::string& target_scene);
    static bool SortByPriority(const std::shared_ptr<ISceneOffer>& x, const std::shared_ptr<ISceneOffer>& y);
    // The offer kinds InitializeSceneOffers creates (the game registers its offers here).
    using OfferFactory = std::function<std::shared_ptr<ISceneOffer>()>;
    static void RegisterOfferKind(std::string kind_name, OfferFactory factory);

    // Events.
    static Utility::SafeEvent<void()>& OnScreenObscured() { return screenObscured_; }
    static sq::Event<float>& OnLoadProgressChange();
    static void ChangeLoadProgress(float percent);

    // Shown when neither the target nor the first scene can be loaded: the no-connection
    // warning panel, unless a test replaces it.
    static void SetNoConnectionWarning(std::function<void()> show);
    static void ShowNoConnectionWarning();

    // Start-up hook after the first scene: from "InitScene" on to the first scene.
    static void StaticAwake();

    // Tests: idle loader, no offers, loadables or kinds registered, previous scene "None".
    static void ResetForTests();

private:
    friend class TransitionHandler;
    static std::vector<std::shared_ptr<ISceneOffer>>& offers();
    static void RecordPrevious(const std::string& current_scene);

    static inline std::vector<std::shared_ptr<ILoadable>> loaddable_list_;
    static inline std::unique_ptr<std::vector<std::shared_ptr<ISceneOffer>>> offers_list_;
    static inline Utility::SafeEvent<void()> screenObscured_;
    static inline std::string suspended_scene_;
    static inline std::string previous_scene_ = "None";
    static inline Handler transition_handler_;
};

}  // namespace ZUV::SceneManagement

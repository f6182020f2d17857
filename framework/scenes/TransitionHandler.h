#pragma once
// One scene transition (never reused): darken, raise OnScreenObscured, ask the offers, run the
// waiting loadables, load, lighten. The loader holds the one in progress; callers configure
// it in the frame they asked for it with the chainable setters:
//   SceneLoaderBase::SwitchToScene("Map", 0.3f)->AllowSceneActivation(false)->VisibleLoading(false);
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Color.h"

namespace ZUV::SceneManagement {

class ISceneOffer;
enum class OfferReply : uint8_t;

class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
public:
    static constexpr uint8_t loadStateAwake = 0, loadStateWaitOfPrepare = 1, loadStatePrepare = 2;

    TransitionHandler(std::string target, float fade_in, float fade_out);
    virtual ~TransitionHandler() = default;

    std::string target_scene;
    float fade_in_duration = 0, fade_out_duration = 0;
    float animation_duration = 0;
    bool visible_loading_ui = true;
    bool handle_loadables = true;
    bool allow_screen_obscured_event = true;
    sq::Color fade_color = sq::Color::clear();
    bool allow_done_transition = true;
    uint8_t loadState = loadStateAwake;
    sq::RoutineHandle loadAction;

    virtual void PrepareTransition() = 0;
    virtual void CompleteOffer(ISceneOffer* offer);
    virtual sq::Coroutine LoadAction() = 0;
    virtual void Complete();
    virtual TransitionHandler* AllowSceneActivation(bool allow);
    TransitionHandler* AllowSceneActivation() { return AllowSceneActivation(true); }

    // "TransitionHandlerMain", ...
    virtual const char* KindName() const = 0;

    TransitionHandler* VisibleLoading(bool visible);
    TransitionHandler* FadeColor(sq::Color color);
    TransitionHandler* HandleILoadable(bool handle);
    TransitionHandler* FadeInDuration(float seconds);
    TransitionHandler* FadeOutDuration(float seconds);
    TransitionHandler* AllowScreenObscuredEvent(bool allow);
    TransitionHandler* AnimationDuration(float seconds);
    bool IsSceneActivationAllowed() const { return allow_done_transition; }

    // Ends the transition in progress at once: the screen clears, the loader is idle.
    static void Stop();

protected:
    friend class SceneLoaderBase;
    // The first step, queued for the next frame by ApplyTransition.
    void Init();
    void RaiseScreenObscured();
    // Asks the offers with `current_scene`, waits for an ad if one shows, then ContinueLoad.
    OfferReply CheckAllOffers(const std::string& current_scene);
    void ContinueLoad();
    // Waits for the full-screen ad to report closed, then calls `then`.
    void WaitForAdClosed(std::function<void()> then);
    // Starts loading the target, falling back to the settings' first scene; none when neither
    // exists (the no-connection warning is shown and the transition ends).
    std::shared_ptr<sq::AsyncOperation> LoadTarget();
    sq::Coroutine WaitAnimationRest(double start);
    void CompleteTransition();

    sq::ScopedConnection adWait_;
    bool loadStarted_ = false;
};

}  // namespace ZUV::SceneManagement

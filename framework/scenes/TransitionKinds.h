#pragma once
// The four transition kinds: a plain scene change, a change through an empty scene, and two
// simulated transitions that darken and lighten around work (or an ad) without a change.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Delegate.h"
#include "framework/scenes/TransitionHandler.h"

namespace ZUV::SceneManagement {

class TransitionHandlerMain : public TransitionHandler {
public:
    using TransitionHandler::TransitionHandler;
    std::shared_ptr<sq::AsyncOperation> operation;

    void PrepareTransition() override;
    sq::Coroutine LoadAction() override;
    TransitionHandler* AllowSceneActivation(bool allow) override;
    const char* KindName() const override { return "TransitionHandlerMain"; }
};

class TransitionViaEmpty : public TransitionHandler {
public:
    explicit TransitionViaEmpty(std::string target);
    std::string current_scene;
    std::shared_ptr<sq::AsyncOperation> operation;

    void PrepareTransition() override;
    sq::Coroutine LoadAction() override;
    TransitionHandler* AllowSceneActivation(bool allow) override;
    const char* KindName() const override { return "TransitionViaEmpty"; }

private:
    sq::Coroutine EmptyStep();
};

// A transition without a scene change: darkens, runs the waiting loadables, lightens and
// calls `screen_changed`. The kinds differ in what they do once the screen is dark.
class SimulationTransition : public TransitionHandler {
public:
    Utility::Action screen_changed;

    void PrepareTransition() final;
    sq::Coroutine LoadAction() override;

protected:
    SimulationTransition(std::string target, Utility::Action on_screen_changed, float duration);
    // The screen is dark: ContinueLoad now, or once what shows first is over.
    virtual void OnScreenDark() = 0;
    // Work before the waiting loadables run.
    virtual sq::Coroutine BeforeLoadables() { co_return; }
    // The last step before the transition completes.
    virtual void BeforeComplete() {}
};

class SimulationTransitionHandler : public SimulationTransition {
public:
    SimulationTransitionHandler(Utility::Action on_screen_changed, Utility::Action show_ads, float duration);
    Utility::Action show_ads;

    const char* KindName() const override { return "SimulationTransitionHandler"; }

protected:
    void OnScreenDark() override;
};

class SimulationTransitionOffersHandler : public SimulationTransition {
public:
    SimulationTransitionOffersHandler(std::string name, Utility::Action on_screen_changed, float duration);
    std::string transition_name;

    void CompleteOffer(ISceneOffer* offer) override;
    const char* KindName() const override { return "SimulationTransitionOffersHandler"; }

protected:
    void OnScreenDark() override;
    sq::Coroutine BeforeLoadables() override;
    void BeforeComplete() override;

private:
    sq::Coroutine ShowOfferScene();
    std::shared_ptr<sq::AsyncOperation> offerLoad_;
};

// Calls `screen_changed` after a simulated transition completed; a failure is logged.
void CallScreenChanged(Utility::Action& screen_changed);

}  // namespace ZUV::SceneManagement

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

class SimulationTransitionHandler : public TransitionHandler {
public:
    SimulationTransitionHandler(Utility::Action on_screen_changed, Utility::Action show_ads, float duration);
    Utility::Action screen_changed;
    Utility::Action show_ads;

    void PrepareTransition() override;
    sq::Coroutine LoadAction() override;
    const char* KindName() const override { return "SimulationTransitionHandler"; }
};

class SimulationTransitionOffersHandler : public TransitionHandler {
public:
    SimulationTransitionOffersHandler(std::string name, Utility::Action on_screen_changed, float duration);
    Utility::Action screen_changed;
    std::string transition_name;

    void PrepareTransition() override;
    void CompleteOffer(ISceneOffer* offer) override;
    sq::Coroutine LoadAction() override;
    const char* KindName() const override { return "SimulationTransitionOffersHandler"; }

private:
    sq::Coroutine ShowOfferScene();
    std::shared_ptr<sq::AsyncOperation> offerLoad_;
};

// Calls `screen_changed` after a simulated transition completed; a failure is logged.
void CallScreenChanged(Utility::Action& screen_changed);

}  // namespace ZUV::SceneManagement

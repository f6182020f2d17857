#pragma once
// A named, ordered list of steps (authored on a scene component). It may start when its start
// conditions are ready, plays its steps one after another, and raises OnSequenceEnd after the
// last; a ready force-end condition marks it done without playing. Completion is remembered
// by name (TutorialController).
//
// The force-end slot's code default is an always-ready dummy, so a sequence that leaves it out
// completes at once: content writes null or a real condition (a warning names a sequence that
// does not).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/progression/ConditionData.h"
#include "game/tutorial/TutorialConditionData.h"
#include "game/tutorial/TutorialStep.h"

namespace Tutorial {

class TutorialArrow;

class TutorialSequence : public sq::Component {
    SQ_COMPONENT(TutorialSequence, "Game.Scripts.Tutorial.TutorialSequence")
public:
    TutorialSequence();
    ~TutorialSequence() override;

    const std::string& Name() const { return _name; }
    bool IsPlay() const { return _isPlay; }
    int CurrentIndexStep() const { return _currentIndexStep; }
    TutorialStep* CurrentStep() const { return _currentTutorialStep.Get(); }
    const std::vector<std::unique_ptr<TutorialStep>>& Steps() const { return _steps; }

    // Raised when the last step has ended.
    sq::Event<>& OnSequenceEnd() { return _onSequenceEnd; }

    // Hooks every step's end to this sequence and hands it the arrow.
    void PrepareSteps(TutorialArrow* tutorialArrow);
    // Not playing yet, and both start conditions ready.
    bool CanPlay();
    // The force-end condition is present, of a real kind, and ready.
    bool CanForceComplete();
    // Starts the first step (several may end at once).
    void Play();
    // Moves to the next step and starts it; false past the last.
    bool TryStartNextStep();
    void OnStepEnd();

    void VisitFields(sq::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

    // Content and tests set these directly.
    std::string _name;
    std::vector<std::unique_ptr<TutorialStep>> _steps;
    std::unique_ptr<Conditions::ConditionData> _startConditionData;
    std::unique_ptr<TutorialConditionData> _startTutorialConditionData;
    std::unique_ptr<Conditions::ConditionData> _forceEndConditionData;

private:
    bool _isPlay = false;
    int _currentIndexStep = -1;
    sq::Ref<TutorialStep> _currentTutorialStep;
    std::vector<sq::ScopedConnection> _stepEnds;  // one per step, by index
    sq::Event<> _onSequenceEnd;
};

}  // namespace Tutorial

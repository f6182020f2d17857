/*
 * Plays a list of steps in order and signals when the last one has ended. PrepareSteps must come
 * before Play, because it subscribes to the step ends that move the sequence on. Play starts the
 * first step, each end starts the next, and Update ticks only the current one.
 */
#include "game/tutorial/TutorialSequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Polymorphic.h"

namespace Tutorial {

TutorialSequence::TutorialSequence()
    : _startConditionData(std::make_unique<Conditions::DummyConditionData>()),
      _startTutorialConditionData(std::make_unique<DummyTutorialConditionData>()),
      _forceEndConditionData(std::make_unique<Conditions::DummyConditionData>()) {}

TutorialSequence::~TutorialSequence() = default;

void TutorialSequence::VisitFields(sq::FieldVisitor& v) {
    v("_name", _name);
    sq::VisitPolymorphic(v, "_steps", _steps);
    sq::VisitPolymorphic(v, "_startConditionData", _startConditionData);
    sq::VisitPolymorphic(v, "_startTutorialConditionData", _startTutorialConditionData);
    if (sq::VisitPolymorphic(v, "_forceEndConditionData", _forceEndConditionData) == sq::Presence::Absent &&
        v.IsReading())
        sq::Debug::LogWarning(
            "TutorialSequence: '" + _name +
            "' keeps the always-ready force-end condition and will complete without playing; "
            "write null or a real condition in its _forceEndConditionData");
}

void TutorialSequence::PrepareSteps(TutorialArrow* tutorialArrow) {
    _stepEnds.clear();
    // Kept parallel to _steps, so one index serves both; an empty step leaves an empty connection.
    _stepEnds.resize(_steps.size());
    for (size_t i = 0; i < _steps.size(); ++i) {
        TutorialStep* step = _steps[i].get();
        if (!step) continue;
        _stepEnds[i] = step->OnEnd().Connect([this] { OnStepEnd(); });
        step->Prepare(tutorialArrow);
    }
}

bool TutorialSequence::CanPlay() {
    if (_isPlay) return false;
    const bool start = Conditions::ConditionExtensions::IsSafeReady(_startConditionData);
    // A null tutorial condition counts as ready.
    const bool tutorial = !_startTutorialConditionData || _startTutorialConditionData->IsReady();
    return start && tutorial;
}

// A null condition, or one whose type is None, never completes the sequence by force.
bool TutorialSequence::CanForceComplete() {
    Conditions::ConditionData* c = _forceEndConditionData.get();
    return c && c->GetTypeCondition() != Conditions::TypeCondition::None && c->IsReady();
}

void TutorialSequence::Play() {
    if (_isPlay) return;
    _isPlay = true;
    // With no usable step the sequence ends at once, inside Play.
    if (!TryStartNextStep()) _onSequenceEnd.Invoke();
}

bool TutorialSequence::TryStartNextStep() {
    // The step being left must not advance the sequence again if it signals a second end.
    if (_currentIndexStep >= 0 && size_t(_currentIndexStep) < _stepEnds.size())
        _stepEnds[size_t(_currentIndexStep)].Disconnect();
    // An empty slot (a step of an unknown kind was dropped) is passed over.
    do {
        // With steps A, empty, B: when A ends, the index goes from 0 past 1 to 2 and B starts;
        // when B ends it reaches 3, the size, and the sequence is over.
        ++_currentIndexStep;
    } while (size_t(_currentIndexStep) < _steps.size() && !_steps[size_t(_currentIndexStep)]);
    if (size_t(_currentIndexStep) >= _steps.size()) {
        _currentTutorialStep.Reset();
        return false;
    }
    TutorialStep* step = _steps[size_t(_currentIndexStep)].get();
    // Set before Start, which may end the step at once and run this method again from inside;
    // setting it afterwards would overwrite the newer step.
    _currentTutorialStep = step;
    step->Start();
    // Stays true even if the nested call has finished the list, so the end is raised once, by that
    // call.
    return true;
}

void TutorialSequence::OnStepEnd() {
    if (!TryStartNextStep()) _onSequenceEnd.Invoke();
}

void TutorialSequence::Update() {
    if (!_isPlay) return;
    if (TutorialStep* step = _currentTutorialStep.Get(); step && !step->IsWaitEnd()) step->Update();
}

void TutorialSequence::OnDestroy() {
    // Cleared first, so a step that signals its end while being destroyed cannot start the next
    // one.
    _stepEnds.clear();
    for (auto& step : _steps)
        if (step) step->OnDestroy();
}

}  // namespace Tutorial

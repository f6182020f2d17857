#pragma once
// One authored step of a tutorial sequence: it waits for one thing to happen in the game and
// then ends, once. The owning sequence calls the operations; a step is no scene component.
// While active it may point the guide arrow at its target (TutorialArrowTargetHolder).
//
// Kinds implement Update and OnDestroy (release subscriptions), and override End to release
// their own subscriptions (and hide their hand) before calling the base End.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/ScriptableObject.h"
#include "game/tutorial/TutorialTypes.h"

namespace Tutorial {

class TutorialArrow;

class TutorialStep : public sq::ScriptableObject {
    SQ_ASSET(TutorialStep, "Game.Scripts.Tutorial.TutorialStep")
public:
    const std::string& Name() const { return _name; }
    TutorialArrowType ArrowType() const { return _tutorialArrowType; }
    TutorialArrowRange ArrowRange() const { return _tutorialArrowRange; }
    // The point this step shows (none: the arrow stays hidden).
    sq::Transform* TutorialArrowTarget() const { return _tutorialArrowTarget.Get(); }
    bool IsWaitEnd() const { return _isWaitEnd; }

    // Raised once, when the step ends.
    sq::Event<>& OnEnd() { return _onEnd; }

    // Stores the arrow and computes the target.
    void Prepare(TutorialArrow* tutorialArrow);
    // Recomputes the target and hands it to the arrow.
    virtual void Start();
    virtual void Update() = 0;
    // Hides the arrow if this step used it, then raises OnEnd.
    virtual void End();
    // Releases the step's subscriptions (its sequence is going away).
    virtual void OnDestroy() = 0;

    void UpdateTutorialArrowTarget();
    // Shows or hides the hand widget of `type`, while a gameplay controller exists.
    static void UpdateTutorialHand(TutorialHandType type, bool isActive);

    void VisitFields(sq::FieldVisitor& v) override;

    // Authored (content and tests set them).
    std::string _name;
    TutorialArrowType _tutorialArrowType = TutorialArrowType::None;
    TutorialArrowRange _tutorialArrowRange = TutorialArrowRange::None;

protected:
    // Ends the step unless it already has: every completion check goes through here.
    void Complete();

    bool _isWaitEnd = false;
    sq::Ref<TutorialArrow> _tutorialArrow;
    sq::Ref<sq::Transform> _tutorialArrowTarget;

private:
    sq::Event<> _onEnd;
};

}  // namespace Tutorial

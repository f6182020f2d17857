#pragma once
// A pointing hand over a UI button (the lift window's Up and Down). It registers by type with
// the tutorial controller at creation and stays hidden until a step shows it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/tutorial/TutorialTypes.h"

namespace Tutorial {

class TutorialHandUI : public sq::Component {
    SQ_COMPONENT(TutorialHandUI, "Game.Scripts.Tutorial.TutorialHandUI")
public:
    TutorialHandType Type() const { return _tutorialHandType; }
    bool IsActiveTutorial() const { return _isActiveTutorial; }

    void Show();
    void Hide();
    void HideAndClear();

    void VisitFields(sq::FieldVisitor& v) override { v("_tutorialHandType", _tutorialHandType); }
    void Awake() override;
    void OnDestroy() override;

    TutorialHandType _tutorialHandType = TutorialHandType::None;

private:
    bool _isActiveTutorial = false;
};

}  // namespace Tutorial

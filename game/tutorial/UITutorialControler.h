#pragma once
// Holds the scene's tutorial message window for the steps. The first controller created is the
// instance; a later one while it lives is removed; after the instance dies (a scene change)
// the next one created takes over.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Tutorial {

class UITutorialWindow;

class UITutorialControler : public sq::Component {
    SQ_COMPONENT(UITutorialControler, "Game.Scripts.Tutorial.UITutorialControler")
public:
    // The live instance; before any has woken (steps started by the gameplay controller's
    // creation step run first), the scene's controller becomes it.
    static UITutorialControler* Instance();
    UITutorialWindow* Window() const { return _uiTutorialWindow.Get(); }

    void VisitFields(sq::FieldVisitor& v) override { v("_uiTutorialWindow", _uiTutorialWindow); }
    void Awake() override;

private:
    static sq::Ref<UITutorialControler>& Current() {
        static sq::Ref<UITutorialControler> instance;
        return instance;
    }
    sq::Ref<UITutorialWindow> _uiTutorialWindow;
};

}  // namespace Tutorial

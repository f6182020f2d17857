#pragma once
// Base of every game popup window. The popup windows controller decides by priority which one
// is visible; Close() announces the window and destroys its scene object.
//
// A derived window registers its own type and lists the base fields first:
//   class LiftWindow : public PopupWindow {
//       SQ_COMPONENT(LiftWindow, "Game.Scripts.Level.LiftWindow")
//   public:
//       void Init() override { PopupWindow::Init(); ... }
//       void VisitFields(sq::FieldVisitor& v) override { PopupWindow::VisitFields(v); v("_buyBtn", _buyBtn);
//       }
//   };
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Game {

class PopupWindow : public sq::Component {
    SQ_COMPONENT(PopupWindow, "Game.Scripts.Upgrades.PopupWindow")
public:
    // Raised by Close() with the closing window, before it is destroyed.
    sq::Event<PopupWindow*> OnCloseButtonClick;

    // Binds the close button to Close().
    virtual void Init();
    // Pops the scale-up panel in from zero over _timeScaleWindow and activates the window.
    virtual void Show();
    // Deactivates the window.
    virtual void Hide();
    // PreClose(), stop the pop-in, announce, show the small banner again, destroy the window.
    void Close();
    int Priority() const { return _priority; }

    void VisitFields(sq::FieldVisitor& v) override;
    void OnDestroy() override;

protected:
    // Derived windows' last words before the window closes.
    virtual void PreClose() {}

    int32_t _priority = 1;
    float _timeScaleWindow = 0.5f;
    sq::Ref<sq::GameObject> _scaleUpObject;
    sq::Ref<sq::Button> _closeBtn;

private:
    void CancelScale();
    sq::ScopedConnection _closeClick;
};

}  // namespace Game

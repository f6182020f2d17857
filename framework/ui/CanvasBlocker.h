#pragma once
// A full-screen input blocker: tells everyone when it locks and unlocks the canvas, and
// when it is tapped.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace ZUV::UI {

class CanvasBlocker : public sq::Component, public sq::IPointerClickHandler {
    SQ_COMPONENT(CanvasBlocker, "ZUV.UI.CanvasBlocker")
public:
    static sq::Event<bool>& OnCanvasLocked();
    static sq::Event<>& OnClick();

    void OnEnable() override { OnCanvasLocked().Invoke(true); }
    void OnDisable() override { OnCanvasLocked().Invoke(false); }
    void OnPointerClick(sq::PointerEventData&) override { OnClick().Invoke(); }
};

}  // namespace ZUV::UI

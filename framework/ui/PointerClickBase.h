#pragma once
// A tap target: Click runs on a tap unless its selectable exists and is not interactable.
// PointerClickHandler hands the tap to its listeners:
//   blocker->GetComponent<PointerClickHandler>()->OnClick([](auto&) { ... });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace ZUV::UI {

class PointerClickBase : public sq::Component, public sq::IPointerClickHandler {
public:
    sq::Ref<sq::Selectable> selectable;

    void OnPointerClick(sq::PointerEventData& e) override {
        if (sq::Selectable* s = selectable.Get(); s && !s->IsInteractable()) return;
        Click(e);
    }
    virtual void Click(sq::PointerEventData& e) = 0;
    void VisitFields(sq::FieldVisitor& v) override;
};

class PointerClickHandler : public PointerClickBase {
    SQ_COMPONENT(PointerClickHandler, "ZUV.UI.PointerClickHandler")
public:
    sq::Event<sq::PointerEventData&> click;

    void Click(sq::PointerEventData& e) override { click.Invoke(e); }
    // Adds a listener; keep the connection to stop listening.
    sq::Connection OnClick(std::function<void(sq::PointerEventData&)> listener) {
        return click.Connect(std::move(listener));
    }
};

}  // namespace ZUV::UI

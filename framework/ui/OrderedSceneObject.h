#pragma once
// A scene object that is an ordered view: it registers on top when enabled and shows or
// hides its whole object as the registry says. The registry's own activation changes are
// ignored (ignoreNext), so once the registry has toggled the object it stays registered
// until destroyed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/ui/IOrderedView.h"

namespace ZUV::UI {

class OrderedSceneObject : public sq::Component, public IOrderedView {
    SQ_COMPONENT(OrderedSceneObject, "ZUV.UI.OrderedSceneObject")
public:
    bool ignoreNext = false;
    sq::Event<> OnShown;
    sq::Event<> OnHide;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnVisibilityChanged(bool visible) override;
};

}  // namespace ZUV::UI

#pragma once
// Shows its plug object exactly while the device has no network, checking every second of
// game time while enabled. A press on the plug while offline selects it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventInterfaces.h"

namespace ZUV::UI {

class NoInternetPlug : public sq::Component, public sq::IPointerDownHandler {
    SQ_COMPONENT(NoInternetPlug, "ZUV.UI.NoInternetPlug")
public:
    sq::Ref<sq::GameObject> plug;
    bool forAssetBundlesOnly = false;
    sq::RoutineHandle action;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void OnPointerDown(sq::PointerEventData& e) override;
    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace ZUV::UI

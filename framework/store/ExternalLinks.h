#pragma once
// The link components of the store services: a view that stays in the ordered-views stack
// while shown, buttons that open a configured address, and the update button that this build
// never needs. Addresses open through the desktop's opener (https only, no shell).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/ui/IOrderedView.h"
#include "framework/ui/PointerClickBase.h"

namespace ZUV::AppStore {

class ExternalLinkComponent : public sq::Component, public IOrderedView {
    SQ_COMPONENT(ExternalLinkComponent, "ZUV.AppStore.ExternalLinkComponent")
public:
    static constexpr int static_order = -100, top_order = 0;
    bool is_static = false;
    sq::Event<> OnExternalLinkHide;
    sq::Event<> OnExternalLinkShow;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnVisibilityChanged(bool visible) override { Show(visible); }
    void Show(bool visible);
    void VisitFields(sq::FieldVisitor& v) override;
};

class OpenURL : public UI::PointerClickBase {
    SQ_COMPONENT(OpenURL, "ZUV.AppStore.OpenURL")
public:
    static inline std::string default_url = "https://seaquarry.invalid";
    std::string URL = default_url;
    std::string overrideForIOS;

    // The address a tap opens on this device.
    std::string Address() const;
    void Click(sq::PointerEventData& e) override;
    void VisitFields(sq::FieldVisitor& v) override;
};

class OpenPolicyURL : public UI::PointerClickBase {
    SQ_COMPONENT(OpenPolicyURL, "ZUV.AppStore.OpenPolicyURL")
public:
    bool openTermsOfUse = false;

    std::string Address() const;
    void Start() override;
    void Click(sq::PointerEventData& e) override;
    void VisitFields(sq::FieldVisitor& v) override;
};

class UpdateAppButton : public sq::Component {
    SQ_COMPONENT(UpdateAppButton, "ZUV.AppStore.UpdateAppButton")
public:
    void Awake() override;
};

// Link views register themselves; the manager keeps no list.
class ExternalLinksManager {
public:
    static void AddLink(ExternalLinkComponent*) {}
    static void DeleteLink(ExternalLinkComponent*) {}
};

void RegisterStoreTypes();

}  // namespace ZUV::AppStore

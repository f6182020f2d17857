#pragma once
// The consent window of the loading scene: confirm (the only way on), and links to the
// privacy policy and the terms of use, which open in the browser and leave the window open.
// Empty page addresses on the component fall back to the settings' addresses for the device.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/Delegate.h"

namespace sq {
class Button;
}

namespace ZUV::Utility {

class GDPRWindowUI : public sq::Component {
    SQ_COMPONENT(GDPRWindowUI, "ZUV.Utility.GDPRWindowUI")
public:
    sq::Ref<sq::Button> okButton, privacyPolicyButton, termsOfUseButton;
    std::string urlPrivacyPolicy, urlTermsOfUse;

    void Init(Action onOk);
    void Close();
    bool IsShown() const;
    void VisitFields(sq::FieldVisitor& v) override;

    void OnConfirm();
    void OnPrivacyPolicy();
    void OnTermsOfUse();

private:
    Action _onOk;
    sq::ScopedConnection ok_, policy_, terms_;
};

}  // namespace ZUV::Utility

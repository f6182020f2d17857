/*
 * Runs a consent window from showing it to the player's confirmation. Init stores the callback,
 * wires whichever buttons are assigned and activates the object; Close drops the callback and the
 * connections and hides it. Confirming calls the callback and then closes, while the link buttons
 * only open an address.
 */
#include "framework/loading/GDPRWindowUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/core/ZUVSettings.h"
#include "platform/DevicePlatform.h"
#include "platform/UrlOpener.h"

namespace ZUV::Utility {

namespace {
bool IsIos() {
    return sq::platform::Device::Platform() == sq::platform::DevicePlatform::IOS;
}
}  // namespace

void GDPRWindowUI::VisitFields(sq::FieldVisitor& v) {
    v("okButton", okButton);
    v("privacyPolicyButton", privacyPolicyButton);
    v("termsOfUseButton", termsOfUseButton);
    v("urlPrivacyPolicy", urlPrivacyPolicy);
    v("urlTermsOfUse", urlTermsOfUse);
}

void GDPRWindowUI::Init(Action onOk) {
    _onOk = std::move(onOk);
    if (okButton) ok_ = okButton->onClick.Connect([this] { OnConfirm(); });
    if (privacyPolicyButton) policy_ = privacyPolicyButton->onClick.Connect([this] { OnPrivacyPolicy(); });
    if (termsOfUseButton) terms_ = termsOfUseButton->onClick.Connect([this] { OnTermsOfUse(); });
    gameObject().SetActive(true);
}

void GDPRWindowUI::OnConfirm() {
    // A local copy is called because the callback may itself call Close or Init, and both
    // overwrite _onOk.
    Action onOk = _onOk;
    if (!onOk.IsNull()) onOk();
    Close();
}

void GDPRWindowUI::OnPrivacyPolicy() {
    const auto& s = ZUVSettings::settings();
    // The component's own address wins. Otherwise every platform that is not iOS gets the Android
    // address.
    sq::platform::UrlOpener::Open(!urlPrivacyPolicy.empty() ? urlPrivacyPolicy
                                  : IsIos()                 ? s.ios_policy_url
                                                            : s.android_policy_url);
}

void GDPRWindowUI::OnTermsOfUse() {
    const auto& s = ZUVSettings::settings();
    sq::platform::UrlOpener::Open(!urlTermsOfUse.empty() ? urlTermsOfUse
                                  : IsIos()              ? s.ios_terms_url
                                                         : s.android_terms_url);
}

void GDPRWindowUI::Close() {
    _onOk = nullptr;
    ok_.Disconnect();
    policy_.Disconnect();
    terms_.Disconnect();
    gameObject().SetActive(false);
}

bool GDPRWindowUI::IsShown() const {
    // This is also false while a parent object is inactive, even if the window itself was
    // activated.
    return gameObject().activeInHierarchy();
}

}  // namespace ZUV::Utility

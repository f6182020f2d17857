#pragma once
// The framework's modal message: title, message, optional toggle, image, progress indicator
// and accept/cancel buttons, made from the template "WarningPanel" on the service canvas.
//   WarningPanel::Show(false)->SetMessage(text)->OnAccept(quit, false)->OnCancel(nullptr);
// Setters chain and do nothing on a placeholder (no template). Several panels may exist at
// once; the static current panel is the latest shown. A panel hides by itself after
// HideMessage(delay) seconds of unscaled time, also while the game is paused.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/IOrderedView.h"
#include "framework/ui/PointerClickBase.h"

namespace ZUV::UI {

class WarningPanel : public sq::Component, public IOrderedView {
    SQ_COMPONENT(WarningPanel, "ZUV.UI.WarningPanel")
public:
    using Callback = std::function<void()>;
    static constexpr std::string_view template_path = "WarningPanel";
    static constexpr std::string_view no_internet_image = "Nointernet";

    sq::Ref<sq::Animator> animator;
    sq::Ref<sq::GameObject> panel;
    sq::Ref<sq::Text> tigle_text;
    sq::Ref<sq::Text> warning_text;
    sq::Ref<sq::Toggle> toggle;
    sq::Ref<sq::Text> toggle_text;
    sq::Ref<sq::Image> image;
    sq::Ref<sq::Image> process_indicator;
    sq::Ref<sq::Button> accept_button;
    sq::Ref<sq::Button> cancel_button;
    sq::Ref<PointerClickHandler> background;  // its taps run click_on_fade
    Callback click_on_fade;
    bool empty = false;
    bool endless_process_enabled = false;
    float close_delay = -20;
    bool disposed = false;

    static WarningPanel* Show(bool layer_above_fade, bool isOrderedView = true);
    static WarningPanel* Show(std::string_view message, bool layer_above_fade, bool isOrderedView = true);
    // A literal message must not turn into the flag overload's bool.
    static WarningPanel* Show(const char* message, bool layer_above_fade, bool isOrderedView = true) {
        return Show(std::string_view(message), layer_above_fade, isOrderedView);
    }
    static WarningPanel* ShowUpdateApplication();
    static WarningPanel* ShowWarningTryLater(bool layer_above_fade = true, bool isOrderedView = true);
    static WarningPanel* ShowPleaseWait(bool layer_above_fade = true, bool externalLink = true);
    static WarningPanel* ShowNoConnection(bool layer_above_fade = true, bool isOrderedView = true);
    static void Hide();
    static bool IsShown() { return current_.Get() != nullptr; }
    static WarningPanel* Current() { return current_.Get(); }

    WarningPanel* SetTitle(std::string_view text);
    WarningPanel* SetMessage(std::string_view text);
    WarningPanel* SetToggle(std::string_view toggle_message, std::function<void(bool)> on_toggle = nullptr,
                            bool def_value = true);
    bool TryGetToggleValue(bool& value) const;
    WarningPanel* SetImage(std::string_view sprite, bool isBlinking = false);
    WarningPanel* OnAccept(Callback action, bool close_on_accept = true);
    WarningPanel* OnCancel(Callback action, bool cloase_on_cancel = true);
    WarningPanel* OnFadeClick(Callback action, bool close_on_click = true);
    WarningPanel* SetEndlessProgress(bool with_rotation = true);
    WarningPanel* HideProgressIndicator();
    WarningPanel* SetProgress(float percent);
    WarningPanel* HideMessage(float delay);
    void HideMessage();

    void OnVisibilityChanged(bool visible) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(sq::FieldVisitor& v) override;

    // The texts of the ready-made panels: Russian for Russian, English otherwise.
    static std::string Text(std::string_view use);
    static std::string PleaseWaitText();

private:
    void UpdateIndicator();
    void UpdateBlink();
    bool registered_ = false;
    bool cancelCloses_ = false, acceptCloses_ = false;
    bool closeOnFade_ = false;
    bool blinking_ = false, blinkDown_ = true;
    bool rotating_ = false, mirrored_edge_ = false;
    std::vector<Callback> fadeActions_;
    std::vector<sq::ScopedConnection> connections_;
    sq::ScopedConnection backgroundClick_, imageClick_;

    static inline sq::Ref<WarningPanel> current_;
};

}  // namespace ZUV::UI

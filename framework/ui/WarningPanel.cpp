/*
 * Builds, fills, animates and disposes of modal message panels. Show makes one from the template,
 * or an empty placeholder when that fails, and the chained setters switch on the parts they fill.
 * Update then drives the delayed close, the endless indicator and the blinking image. HideMessage
 * ends a panel's life: it unregisters the view, starts the hide animation and has the object
 * destroyed half a second later. The panels share current_, which a closing panel clears only when
 * it is the one named there.
 */
#include "framework/ui/WarningPanel.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "framework/core/CatchedException.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/ServiceContainer.h"
#include "framework/localization/Languages.h"
#include "framework/ui/OrderedViewsManager.h"

namespace ZUV::UI {
namespace {

using Localization::Language;

struct Texts {
    std::string_view use, russian, other;
};
constexpr Texts kTexts[] = {
    {"update_message", "Пожалуйста, обновите игру!", "Please update!"},
    {"update_title", "Вышло важное обновление!", "Update is available!"},
    {"try_later", "Ой, что-то сломалось. Пожалуйста, повторите попытку позже.",
     "Oh, something broken. Please try again later."},
    {"waiting_network", "Ожидание сетевого подключения", "Waiting for network connection"},
    {"mobile_data", "Рекомендуется использовать только сеть WiFi", "Recommended to use WiFi only"},
    {"wifi_only", "Использовать WiFi сеть", "Using WiFi only"},
};

void Activate(sq::Component* c, bool on = true) {
    // A template may lack a part, so null is accepted.
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

std::string WarningPanel::Text(std::string_view use) {
    const bool russian = Localization::Languages::GetLanguage() == Language::Russian;
    for (const Texts& t : kTexts)
        if (t.use == use) return std::string(russian ? t.russian : t.other);
    // An unknown key comes back as its own text: Text("retry") gives "retry".
    return std::string(use);
}

std::string WarningPanel::PleaseWaitText() {
    switch (Localization::Languages::GetLanguage()) {
        case Language::Arabic:
            return "ارجوك انتظر";
        case Language::Chinese:
            return "请耐心等待";
        case Language::French:
            return "S'il vous plaît, attendez";
        case Language::German:
            return "Warten Sie mal";
        case Language::Italian:
            return "Attendere prego";
        case Language::Polish:
            return "Proszę czekać";
        case Language::Portuguese:
            return "Por favor aguarde";
        case Language::Russian:
            return "Пожалуйста, подождите";
        case Language::Spanish:
            return "Por favor espera";
        default:
            return "Please wait";
    }
}

WarningPanel* WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
    // Only the reference is dropped here; an earlier panel stays on screen until it is hidden
    // itself.
    current_.Reset();
    const sq::Template* original =
        sq::Resources::Exists(template_path) ? sq::Resources::Load<sq::Template>(template_path) : nullptr;
    WarningPanel* panel = nullptr;
    if (original) {
        sq::GameObject* go = ServiceContainer::InstantiateUI(original, !layer_above_fade);
        panel = go ? go->GetComponent<WarningPanel>() : nullptr;
        // An instance without the component could not be hidden through this class, so it is
        // removed at once.
        if (!panel && go) sq::Engine::Destroy(go);
    }
    if (!panel) {
        sq::GameObject* go = sq::GameObject::Create("WarningPanel", &ServiceContainer::canvas()->transform());
        panel = go->AddComponent<WarningPanel>();
        // The placeholder lets callers chain setters without a null check. It returns before the
        // view registration and the animation, neither of which it needs.
        panel->empty = true;
        current_ = sq::Ref<WarningPanel>(panel);
        return panel;
    }
    current_ = sq::Ref<WarningPanel>(panel);
    // Only panels below the fade join the ordered views; for one above it, isOrderedView has no
    // effect.
    if (!layer_above_fade && isOrderedView) {
        panel->registered_ = true;
        OrderedViewsManager::AddView(panel, 0);
    }
    if (sq::Animator* a = panel->animator.Get()) a->SetTrigger("Show");
    return panel;
}

WarningPanel* WarningPanel::Show(std::string_view message, bool layer_above_fade, bool isOrderedView) {
    return Show(layer_above_fade, isOrderedView)->SetMessage(message);
}

WarningPanel* WarningPanel::ShowUpdateApplication() {
    WarningPanel* p = Show(true)->SetTitle(Text("update_title"))->SetMessage(Text("update_message"));
    // The store page opens only on the phone platforms; here the button closes the panel.
    sq::Ref<WarningPanel> self(p);
    // Automatic closing is off because the action closes the panel itself.
    return p->OnAccept(
        [self] {
            if (WarningPanel* w = self.Get()) w->HideMessage();
        },
        false);
}

WarningPanel* WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
    // Any current panel is returned as it is, whatever its message, so repeated failures do not
    // stack up panels.
    if (WarningPanel* c = current_.Get()) return c;
    return Show(layer_above_fade, isOrderedView)->SetMessage(Text("try_later"))->OnAccept(nullptr);
}

WarningPanel* WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
    // With no action, a tap on the fade just closes the panel.
    return Show(layer_above_fade, externalLink)
        ->SetMessage(PleaseWaitText())
        ->SetEndlessProgress(true)
        ->OnFadeClick(nullptr);
}

WarningPanel* WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
    // The image forwards its taps to the accept button, so a caller gives it an action by chaining
    // OnAccept.
    return Show(layer_above_fade, isOrderedView)->SetImage(no_internet_image, true);
}

void WarningPanel::Hide() {
    if (WarningPanel* c = current_.Get()) c->HideMessage();
}

void WarningPanel::Awake() {
    if (PointerClickHandler* bg = background.Get())
        backgroundClick_ = bg->OnClick([this](sq::PointerEventData&) {
            // click_on_fade is looked up at the time of the tap, so OnFadeClick may set or replace
            // it after Awake.
            if (click_on_fade) click_on_fade();
        });
}

WarningPanel* WarningPanel::SetTitle(std::string_view text) {
    if (empty) return this;
    if (sq::Text* t = tigle_text.Get()) {
        Activate(t);
        t->text = text;
    }
    return this;
}

WarningPanel* WarningPanel::SetMessage(std::string_view text) {
    if (empty) return this;
    if (sq::Text* t = warning_text.Get()) {
        Activate(t);
        t->text = text;
    }
    return this;
}

WarningPanel* WarningPanel::SetToggle(std::string_view toggle_message, std::function<void(bool)> on_toggle,
                                      bool def_value) {
    if (empty) return this;
    sq::Toggle* t = toggle.Get();
    if (!t) return this;
    // An empty label hides the toggle and leaves its value and listeners alone.
    if (toggle_message.empty()) {
        Activate(t, false);
        return this;
    }
    Activate(t);
    if (sq::Text* label = toggle_text.Get()) label->text = toggle_message;
    // The order matters: old listeners go first and the new one is connected last, so setting the
    // default value does not call on_toggle. Clear drops listeners connected elsewhere too.
    t->onValueChanged.Clear();
    t->SetIsOn(def_value);
    if (on_toggle) t->onValueChanged.Connect(std::move(on_toggle));
    return this;
}

bool WarningPanel::TryGetToggleValue(bool& value) const {
    if (empty) return false;
    sq::Toggle* t = toggle.Get();
    // False is answered only for a placeholder; a real panel without a toggle gives true with the
    // value off.
    value = t && t->isOn();
    return true;
}

WarningPanel* WarningPanel::SetImage(std::string_view sprite, bool isBlinking) {
    if (empty) return this;
    sq::Image* img = image.Get();
    if (!img) return this;
    Activate(img);
    img->sprite = sprite;
    auto* handler = img->gameObject().GetComponent<PointerClickHandler>();
    if (!handler) handler = img->gameObject().AddComponent<PointerClickHandler>();
    // Assigning to imageClick_ replaces the connection of an earlier SetImage, so one tap does not
    // press the button twice.
    imageClick_ = handler->OnClick([this](sq::PointerEventData&) {
        if (sq::Button* b = accept_button.Get()) b->Press();
    });
    blinking_ = isBlinking;
    // An opaque image starts by fading out, a translucent one by fading in.
    blinkDown_ = img->color.a >= 1.0f;
    return this;
}

WarningPanel* WarningPanel::OnAccept(Callback action, bool close_on_accept) {
    if (empty) return this;
    sq::Button* b = accept_button.Get();
    if (!b) return this;
    Activate(b);
    // Repeated calls add actions rather than replace them. A null action is skipped, since calling
    // an empty std::function throws.
    if (action) connections_.emplace_back(b->onClick.Connect(std::move(action)));
    // The closing listener is connected once. A later call with close_on_accept false does not
    // take it away.
    if (close_on_accept && !acceptCloses_) {
        acceptCloses_ = true;
        connections_.emplace_back(b->onClick.Connect([this] { HideMessage(); }));
    }
    return this;
}

WarningPanel* WarningPanel::OnCancel(Callback action, bool cloase_on_cancel) {
    if (empty) return this;
    sq::Button* b = cancel_button.Get();
    if (!b) return this;
    Activate(b);
    if (action) connections_.emplace_back(b->onClick.Connect(std::move(action)));
    // As with accept, closing is connected at most once and stays once asked for.
    if (cloase_on_cancel && !cancelCloses_) {
        cancelCloses_ = true;
        connections_.emplace_back(b->onClick.Connect([this] { HideMessage(); }));
    }
    return this;
}

WarningPanel* WarningPanel::OnFadeClick(Callback action, bool close_on_click) {
    if (empty) return this;
    if (action) fadeActions_.push_back(std::move(action));
    // Unlike the buttons, the last call decides whether a tap closes the panel.
    closeOnFade_ = close_on_click;
    click_on_fade = [this] {
        // The loop runs over a copy, so an action that adds to fadeActions_ does not invalidate
        // the iteration.
        for (auto actions = fadeActions_; auto& a : actions)
            a();
        if (closeOnFade_) HideMessage();
    };
    return this;
}

WarningPanel* WarningPanel::SetEndlessProgress(bool with_rotation) {
    if (empty) return this;
    if (sq::Image* p = process_indicator.Get()) {
        Activate(p);
        endless_process_enabled = true;
        rotating_ = with_rotation;
        // Sets the fill at once, so the indicator does not show a stale amount until the next
        // Update.
        UpdateIndicator();
    }
    return this;
}

WarningPanel* WarningPanel::HideProgressIndicator() {
    if (empty) return this;
    endless_process_enabled = false;
    rotating_ = false;
    if (sq::Image* p = process_indicator.Get()) {
        // Undoes the turning, so that a later SetProgress shows the indicator upright.
        p->transform().SetLocalRotation(sq::Quaternion::identity());
        Activate(p, false);
    }
    return this;
}

WarningPanel* WarningPanel::SetProgress(float percent) {
    if (empty) return this;
    try {
        // The endless mode must stop first, or the next Update would overwrite the fill.
        HideProgressIndicator();
        sq::Image* p = process_indicator.Get();
        // The throw is caught just below: a missing indicator is logged and the chain goes on.
        if (!p) throw std::runtime_error("the panel has no progress indicator");
        Activate(p);
        // The value is passed on unscaled, in the same units as the 0 to 1 fill of
        // UpdateIndicator, so half is 0.5 and not 50.
        p->SetFillAmount(percent);
    } catch (const std::exception& e) {
        Utility::CatchedException::Log("Warning Panel progress", e);
    }
    return this;
}

WarningPanel* WarningPanel::HideMessage(float delay) {
    // Only starts the countdown, which Update runs; a new call replaces the remaining time, and a
    // value of -10 or less cancels it.
    close_delay = delay;
    return this;
}

void WarningPanel::HideMessage() {
    // Buttons, fade, countdown and callers may all ask to close; only the first request counts.
    if (disposed) return;
    disposed = true;
    if (current_.Get() == this) current_.Reset();
    if (registered_) {
        // Cleared before the call so that OnDestroy does not remove the view a second time.
        registered_ = false;
        OrderedViewsManager::RemoveView(this);
    }
    if (empty) {
        sq::Engine::Destroy(&gameObject());
        return;
    }
    if (sq::Animator* a = animator.Get())
        a->SetTrigger("Hide");
    else if (sq::GameObject* p = panel.Get())
        p->SetActive(false);  // no hide animation to wait for
    // The object may be destroyed by other means during the delay, so the call holds a Ref and
    // checks it.
    sq::Ref<sq::GameObject> self(&gameObject());
    Utility::DelayedCallHandler::DelayedCall(
        [self] {
            if (sq::GameObject* go = self.Get()) sq::Engine::Destroy(go);
        },
        0.5f, true);
}

void WarningPanel::OnVisibilityChanged(bool visible) {
    sq::GameObject* p = panel.Get();
    const bool wasActive = p && p->activeSelf();
    // A panel already closing is never switched on again.
    if (p) p->SetActive(visible && !disposed);
    if (!visible || disposed) return;
    current_ = sq::Ref<WarningPanel>(this);
    // The opening animation and the indicator restart only when the panel comes back from hidden,
    // not on a repeated notice.
    if (!wasActive) {
        if (sq::Animator* a = animator.Get()) a->SetTrigger("Show");
        if (endless_process_enabled) SetEndlessProgress(rotating_);
    }
}

void WarningPanel::Update() {
    // Values of -10 or less, such as the initial -20, mean no countdown. The test comes before the
    // subtraction, so a delay of 0 goes negative in one Update and closes in the next. Afterwards
    // the value sinks to -10 and the block goes quiet.
    if (close_delay > -10) {
        if (close_delay < 0) HideMessage();
        close_delay -= sq::Time::unscaledDeltaTime();
    }
    if (endless_process_enabled) UpdateIndicator();
    if (blinking_) UpdateBlink();
}

void WarningPanel::UpdateIndicator() {
    sq::Image* p = process_indicator.Get();
    if (!p) return;
    const double t = sq::Time::unscaledTimeAsDouble();
    // A triangle wave with a period of two seconds: t = 0 gives 0, 0.25 gives 0.25, 1 gives 1, 1.5
    // gives 0.5. The remainder is taken in double, as a float would lose fractions of a second in
    // a long session.
    const float fill = float(1.0 - std::abs(std::fmod(t, 2.0) - 1.0));
    p->SetFillAmount(fill);
    const bool edge = fill < 0.01f || fill > 0.99f;
    // The image is mirrored on entering an end of the wave; mirrored_edge_ stops the following
    // frames in the same end from flipping it back.
    if (edge && !mirrored_edge_) {
        sq::Vector3 s = p->transform().localScale();
        p->transform().SetLocalScale({-s.x, s.y, s.z});
    }
    mirrored_edge_ = edge;
    if (rotating_) {
        sq::Vector3 e = p->transform().localEulerAngles();
        // One degree per call, whatever the frame time: 60 updates a second make 60 degrees.
        p->transform().SetLocalEulerAngles({e.x, e.y, e.z + 1.0f});
    }
}

void WarningPanel::UpdateBlink() {
    sq::Image* img = image.Get();
    if (!img) return;
    // 0.75 of opacity per second of unscaled time: the first way (1 to 0.25) takes a second.
    const float step = 0.75f * sq::Time::unscaledDeltaTime();
    sq::Color c = img->color;
    const float target = blinkDown_ ? 0.25f : 1.0f;
    // The last step lands exactly on the target, which the equality test below relies on to turn
    // around: with a step of 0.075, 0.30 goes straight to 0.25.
    c.a = std::abs(target - c.a) <= step ? target : c.a + (target > c.a ? step : -step);
    if (c.a == target) blinkDown_ = !blinkDown_;
    img->color = c;
}

void WarningPanel::OnDestroy() {
    // Covers a panel destroyed without HideMessage, which would otherwise stay in the view list.
    if (registered_) OrderedViewsManager::RemoveView(this);
    if (current_.Get() == this) current_.Reset();
}

void WarningPanel::VisitFields(sq::FieldVisitor& v) {
    // Only the references to the panel's parts are visited; running state such as close_delay and
    // disposed is not.
    v("animator", animator);
    v("panel", panel);
    v("tigle_text", tigle_text);
    v("warning_text", warning_text);
    v("toggle", toggle);
    v("toggle_text", toggle_text);
    v("image", image);
    v("process_indicator", process_indicator);
    v("accept_button", accept_button);
    v("cancel_button", cancel_button);
    v("background", background);
}

}  // namespace ZUV::UI

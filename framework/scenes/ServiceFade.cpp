/*
 * Dims and clears the screen by moving a canvas group's alpha, one step a frame, in a routine
 * described by a FadeJob. FadeScreen sends the dark notice when a fade starts; the visible notice
 * follows once the layer is transparent and hidden, just before the callback. A duration of zero
 * or a missing layer skips the routine but still gives the notices and the callback. The static
 * fadeJob_ marks the running fade and is emptied before that fade's callback runs, so a callback
 * may start the next one.
 */
#include "framework/scenes/ServiceFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/CatchedException.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/ZUVDebug.h"

namespace ZUV::SceneManagement {

namespace {

bool IsAlmostZero(sq::Color c) {
    // Alpha counts too: opaque black sums to 1 and is used as a colour, while only a value with
    // all four channels near zero selects the default.
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}

void Call(Utility::Action& callback) {
    // The callback is moved out and cleared before it runs, so code that reaches the same job
    // again from inside it finds nothing to call. An exception is logged and goes no further,
    // which lets the fade code finish its work.
    Utility::Action once = std::move(callback);
    callback = nullptr;
    if (once.IsNull()) return;
    try {
        once();
    } catch (...) {
        Utility::CatchedException::Log("Service Fade Callback", std::current_exception());
    }
}

}  // namespace

void ServiceFade::AgentAwake() {
    fade_group = sq::Ref<sq::CanvasGroup>(GetComponent<sq::CanvasGroup>());
    if (!fade_group) fade_group = sq::Ref<sq::CanvasGroup>(gameObject().AddComponent<sq::CanvasGroup>());
    background = sq::Ref<sq::Image>(GetComponent<sq::Image>());
    if (background) default_color = background->color;
    children.clear();
    for (sq::Transform* child : transform().children())
        children.emplace_back(&child->gameObject());
    gameObject().SetActive(false);
}

void ServiceFade::AgentOnDestroy() {
    if (fadeJob_) sq::Routines::Stop(fadeJob_->job);
    fadeJob_.reset();
}

sq::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, Utility::Action callback) {
    return FadeScreen(target_alpha, duration, std::move(callback), sq::Color::clear());
}

sq::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, Utility::Action callback,
                                          sq::Color background_color) {
    // Without a layer nothing can be dimmed, but the notices and the callback still come at once,
    // so code waiting for the dark screen is not left hanging.
    if (!CheckUIAgent(prefab_path, true) || !Instance()) {
        if (target_alpha > 0.99f) NotifyBeganToGetDark();
        if (target_alpha < 0.1f) NotifyFullyVisible();
        Call(callback);
        return {};
    }
    // Has to come before the new job is stored, because FinishJob stops whatever fadeJob_ holds.
    FinishJob();
    ServiceFade* fade = Instance();
    if (fade->background)
        fade->background->color = IsAlmostZero(background_color) ? fade->default_color : background_color;
    // The layer is activated before its alpha rises, or the dimming would not be seen. A partial
    // target such as 0.5 leaves the active state as it is.
    if (target_alpha > 0.9f) {
        NotifyBeganToGetDark();
        Show(true);
    }
    const float alpha = std::clamp(target_alpha, 0.0f, 1.0f);
    if (duration > 0) {
        auto job = std::make_shared<FadeJob>();
        job->alpha = alpha;
        job->target = fade->fade_group;
        // The speed comes from the distance left, so the duration holds from any starting alpha:
        // 0.25 to 1 in 0.5 s gives 1.5 per second. A layer already at the target gives 0, and Run
        // goes straight to its end.
        job->multiplier = job->target ? std::abs(alpha - job->target->alpha) / duration : 0.0f;
        job->callback = std::move(callback);
        // Stored before the start, so Run finds its own job here even if it ends without waiting
        // for a frame.
        fadeJob_ = job;
        job->job = Utility::CoroutineHandler::Start(Run(job));
        return job->job;
    }
    if (fade->fade_group) fade->fade_group->alpha = alpha;
    if (alpha < 0.01f) {
        Show(false);
        NotifyFullyVisible();
    }
    Call(callback);
    return {};
}

sq::Coroutine ServiceFade::Run(std::shared_ptr<FadeJob> job) {
    while (job->multiplier > 0 && job->target && job->target->alpha != job->alpha) {
        const float step = sq::Time::unscaledDeltaTime() * job->multiplier;
        float& a = job->target->alpha;
        // The last step lands exactly on the target, which the loop's inequality test needs in
        // order to end. With alpha 0.9, target 1 and step 0.15 the result is 1, not 1.05.
        a = std::abs(job->alpha - a) <= step ? job->alpha : a + (job->alpha > a ? step : -step);
        co_await sq::NextFrame;
    }
    // Only its own entry is cleared, and before the notices, so a fade started by a receiver does
    // not count as an interruption.
    if (fadeJob_ == job) fadeJob_.reset();
    if (job->alpha < 0.01f) {
        Show(false);
        NotifyFullyVisible();
    }
    Call(job->callback);
}

void ServiceFade::FinishJob() {
    if (!fadeJob_) return;
    ZUVDebugExtensions::Warning(
        ZUVDebug::SceneLoader,
        "ServieFade ► The current dimming operation is interrupted to start a new one.");
    // Taken out first, so a FadeScreen call inside the callback finds no running job. The alpha
    // stays where the interrupted fade had brought it, and the next fade starts from there.
    std::shared_ptr<FadeJob> job = std::move(fadeJob_);
    fadeJob_.reset();
    sq::Routines::Stop(job->job);
    Call(job->callback);
}

void ServiceFade::SetAlpha(float target_alpha) {
    ServiceFade* fade = Instance();
    if (!fade) return;
    FinishJob();
    if (fade->fade_group) fade->fade_group->alpha = std::clamp(target_alpha, 0.0f, 1.0f);
}

void ServiceFade::ShowLoadingUI() {
    if (ServiceFade* fade = Instance())
        for (auto& c : fade->children)
            if (c) c->SetActive(true);
}

void ServiceFade::HideLoadingUI() {
    if (ServiceFade* fade = Instance())
        for (auto& c : fade->children)
            if (c) c->SetActive(false);
}

sq::RoutineHandle ServiceFade::SceneTransition(bool open, Utility::Action callback, float fade_time) {
    return FadeScreen(open ? 0.0f : 1.0f, fade_time, std::move(callback));
}

void ServiceFade::AddReceiver(sq::Ref<IFadeCallbackReceiver> receiver) {
    if (!receiver) return;
    // Registering the same object twice has no effect, so it gets each notice once.
    for (auto& r : fade_receivers_)
        if (r.Get() == receiver.Get()) return;
    fade_receivers_.push_back(receiver);
}

void ServiceFade::RemoveReceiver(const IFadeCallbackReceiver* receiver) {
    // References to destroyed receivers are dropped along the way.
    std::erase_if(fade_receivers_, [&](auto& r) { return !r || r.Get() == receiver; });
}

float ServiceFade::CurrentAlpha() {
    ServiceFade* fade = Instance();
    return fade && fade->fade_group ? fade->fade_group->alpha : 0.0f;
}

bool ServiceFade::IsShown() {
    ServiceFade* fade = Instance();
    return fade && fade->gameObject().activeSelf();
}

void ServiceFade::Show(bool shown) {
    if (ServiceFade* fade = Instance()) fade->gameObject().SetActive(shown);
}

void ServiceFade::NotifyBeganToGetDark() {
    // The loop runs over a copy because a receiver may add or remove receivers while being told.
    // Each call has its own try block, so one that throws does not keep the notice from the rest.
    auto receivers = fade_receivers_;
    for (auto& r : receivers) {
        if (!r) continue;
        try {
            r->OnScreenBeganToGetDark();
        } catch (...) {
            Utility::CatchedException::Log("ServiceFade", std::current_exception());
        }
    }
}

void ServiceFade::NotifyFullyVisible() {
    auto receivers = fade_receivers_;
    for (auto& r : receivers) {
        if (!r) continue;
        try {
            r->OnScreenBecameFullyVisible();
        } catch (...) {
            Utility::CatchedException::Log("ServiceFade", std::current_exception());
        }
    }
}

}  // namespace ZUV::SceneManagement

#pragma once
// The framework's full-screen dimming layer (template "FadeScreen" on the service canvas,
// first among its children). Its direct children are the loading widgets. One fade runs at a
// time on unscaled time; a new fade finishes the running one first, so every callback handed
// to FadeScreen runs exactly once (at the end, at the interruption, or at once).
//   ServiceFade::FadeScreen(1, 0.5f, [] { /* the screen is dark */ });
// Receivers are components (checked references): a destroyed one is skipped.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "framework/core/AgentObject.h"
#include "framework/core/Delegate.h"
#include "framework/scenes/IFadeCallbackReceiver.h"

namespace sq {
class CanvasGroup;
class Image;
}  // namespace sq

namespace ZUV::SceneManagement {

// The running fade: moves `target` toward `alpha` by `multiplier` alpha units per second.
struct FadeJob {
    float alpha = 0;
    sq::Ref<sq::CanvasGroup> target;
    float multiplier = 0;
    Utility::Action callback;
    sq::RoutineHandle job;
};

class ServiceFade : public AgentObject<ServiceFade> {
    SQ_COMPONENT(ServiceFade, "ZUV.SceneManagement.ServiceFade")
public:
    static constexpr std::string_view prefab_path = "FadeScreen";

    static sq::RoutineHandle FadeScreen(float target_alpha, float duration, Utility::Action callback);
    // A transparent black colour means the layer's own colour.
    static sq::RoutineHandle FadeScreen(float target_alpha, float duration, Utility::Action callback,
                                        sq::Color background_color);
    // Ends the running fade and sets the opacity at once; shows, hides and tells nothing.
    static void SetAlpha(float target_alpha);
    static void ShowLoadingUI();
    static void HideLoadingUI();
    static sq::RoutineHandle SceneTransition(bool open, Utility::Action callback, float fade_time);
    static void FinishJob();

    static void AddReceiver(sq::Ref<IFadeCallbackReceiver> receiver);
    static void RemoveReceiver(const IFadeCallbackReceiver* receiver);
    template <class T>
    static T* FindReceiver() {
        for (auto& r : fade_receivers_)
            if (auto* t = dynamic_cast<T*>(r.Get())) return t;
        return nullptr;
    }
    template <class T>
    static void RemoveReceivers() {
        std::erase_if(fade_receivers_, [](auto& r) { return !r || dynamic_cast<T*>(r.Get()); });
    }
    static size_t ReceiverCount() { return fade_receivers_.size(); }

    // The layer's opacity (0 without the agent), whether it is shown, whether a fade runs.
    static float CurrentAlpha();
    static bool IsShown();
    static bool IsFading() { return fadeJob_ != nullptr; }

    sq::Ref<sq::CanvasGroup> fade_group;
    sq::Ref<sq::Image> background;
    sq::Color default_color = sq::Color::black();
    std::vector<sq::Ref<sq::GameObject>> children;

protected:
    void AgentAwake() override;
    void AgentOnDestroy() override;

private:
    static void NotifyBeganToGetDark();
    static void NotifyFullyVisible();
    static void Show(bool shown);
    static sq::Coroutine Run(std::shared_ptr<FadeJob> job);

    static inline std::vector<sq::Ref<IFadeCallbackReceiver>> fade_receivers_;
    static inline std::shared_ptr<FadeJob> fadeJob_;
};

}  // namespace ZUV::SceneManagement

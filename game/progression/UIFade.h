#pragma once
// The full-screen black fade behind which maps load. One for the whole run, made from the
// template "FadeCanvas" on first use and kept across scene loads. Fading in blackens the screen
// over _fadeTime and raises OnFadeIn; every scene that finishes loading (except the loading
// scene) starts the fade-out, which ends with OnFadeOut and the image disabled.
//   if (UIFade* fade = UIFade::Instance()) fade->StartFadeIn();
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace MapManagerPackage {

class UIFade : public sq::Component {
    SQ_COMPONENT(UIFade, "MapManagerPackage.UIFade")
public:
    static constexpr const char* kTemplateName = "FadeCanvas";

    // The live fade, made from the template when there is none; none when it cannot be made.
    static UIFade* Instance();

    sq::Event<> OnFadeIn;
    sq::Event<> OnFadeOut;

    // A fade already running stops; the new one starts from its own end (black or clear).
    void StartFadeIn();
    void StartFadeOut();
    bool IsFading() const { return _fade.IsRunning(); }
    float FadeTime() const { return _fadeTime; }
    sq::Image* GetImage() const { return _image.Get(); }

    void VisitFields(sq::FieldVisitor& v) override {
        v("_image", _image);
        v("_fadeTime", _fadeTime);
    }
    void Awake() override;
    void OnDestroy() override;

private:
    sq::Coroutine FadeIn();
    sq::Coroutine FadeOut();
    void SetAlpha(float alpha);

    sq::Ref<sq::Image> _image;
    float _fadeTime = 1.0f;
    sq::RoutineHandle _fade;
    sq::ScopedConnection _sceneLoaded;
};

}  // namespace MapManagerPackage

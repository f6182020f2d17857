/*
 * Builds tweens that move one property of a UI component to a target value. Each method wraps the
 * component in a Ref, which the getter and setter lambdas copy, so nothing in them refers back to
 * the finished call. The fallback values in the getters only serve a component that is gone.
 */
#include "engine/ui/UITween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sq {

// Getters and setters capture checked handles: the runner stops a tween whose target died,
// and these never touch a dead component in between.

Tween UITween::Fade(Graphic* g, float to, float duration) {
    Ref<Graphic> r(g);
    return Tween::Alpha(
        g, [r] { return r ? r->GetAlpha() : 0.0f; },
        [r](float a) {
            if (r) r->SetAlpha(a);
        },
        to, duration);
}

// Writes the group's field directly; UITree::Walk multiplies it into the graphics below at the
// next Build.
Tween UITween::Fade(CanvasGroup* group, float to, float duration) {
    Ref<CanvasGroup> r(group);
    return Tween::Alpha(
        group, [r] { return r ? r->alpha : 0.0f; },
        [r](float a) {
            if (r) r->alpha = a;
        },
        to, duration);
}

// Alpha is part of the colour, so the target needs the alpha wanted at the end. Inside this class
// plain Color names the method, hence sq::Color.
Tween UITween::Color(Graphic* g, sq::Color to, float duration) {
    Ref<Graphic> r(g);
    return Tween::To(g, std::function<sq::Color()>([r] { return r ? r->color : sq::Color(); }),
                     std::function<void(sq::Color)>([r](sq::Color c) {
                         if (r) r->color = c;
                     }),
                     to, duration);
}

// Fill is a single float like alpha, so it can share Tween::Alpha.
Tween UITween::FillAmount(Image* image, float to, float duration) {
    Ref<Image> r(image);
    return Tween::Alpha(
        image, [r] { return r ? r->fillAmount : 0.0f; },
        [r](float f) {
            if (r) r->SetFillAmount(f);
        },
        to, duration);
}

Tween UITween::AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    Ref<RectTransform> r(rect);
    // Position and size go through the setters, unlike the group alpha and colour tweens, which
    // assign fields.
    return Tween::To(rect, std::function<Vector2()>([r] { return r ? r->anchoredPosition() : Vector2{}; }),
                     std::function<void(Vector2)>([r](Vector2 p) {
                         if (r) r->SetAnchoredPosition(p);
                     }),
                     to, duration);
}

Tween UITween::SizeDelta(RectTransform* rect, Vector2 to, float duration) {
    Ref<RectTransform> r(rect);
    return Tween::To(rect, std::function<Vector2()>([r] { return r ? r->sizeDelta() : Vector2{}; }),
                     std::function<void(Vector2)>([r](Vector2 s) {
                         if (r) r->SetSizeDelta(s);
                     }),
                     to, duration);
}

}  // namespace sq

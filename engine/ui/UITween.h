#pragma once
// Tweens of UI properties, on top of engine/tween. Each tween targets the component it
// drives, so Tween::Kill(component) or Tween::Kill(gameObject) stops it, and it ends silently
// with the component.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace sq {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UITween {
public:
    static Tween Fade(Graphic* graphic, float toAlpha, float duration);
    static Tween Fade(CanvasGroup* group, float toAlpha, float duration);
    static Tween Color(Graphic* graphic, sq::Color to, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    static Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 to, float duration);
};

}  // namespace sq

#pragma once
// Base of what the UI draws (Image, Text): a colour, and whether pointers hit it. The colour
// drawn is color x tint (set by a Selectable's transition) x rendererAlpha (set by toggles)
// x the alpha of the canvas groups above.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sq {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // For tweens and fades.
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    float rendererAlpha() const { return rendererAlpha_; }
    void SetRendererAlpha(float a) { rendererAlpha_ = a; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void VisitFields(FieldVisitor& v) override;

private:
    Color tint_ = Color::white();
    float rendererAlpha_ = 1;
};

}  // namespace sq

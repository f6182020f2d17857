/*
 * Holds a reference to one image and exposes its alpha, so the code that moves the line can fade
 * it without knowing the image.
 */
#pragma once
// One line of the scrolling depth scale.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Game {

class DepthMoverItemUI : public sq::Component {
    SQ_COMPONENT(DepthMoverItemUI, "Game.Scripts.Player.DepthMoverItemUI")
public:
    void SetAlpha(float alpha);
    float GetAlpha() const;

    void VisitFields(sq::FieldVisitor& v) override { v("_image", _image); }

private:
    sq::Ref<sq::Image> _image;
};

}  // namespace Game

/*
 * Passes the alpha through to the image; without one, setting does nothing and reading gives 1.
 */
#include "game/player/DepthMoverItemUI.h"

namespace Game {

void DepthMoverItemUI::SetAlpha(float alpha) {
    if (sq::Image* image = _image.Get()) image->SetAlpha(alpha);
}

float DepthMoverItemUI::GetAlpha() const {
    const sq::Image* image = _image.Get();
    return image ? image->GetAlpha() : 1.0f;
}

}  // namespace Game

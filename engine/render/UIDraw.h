#pragma once
// The UI into sprite batches: every canvas's draw list in canvas order, images (colour, sprite,
// fill), texts with the real font, and scroll-view clipping as scissor rectangles. Pixels,
// origin bottom-left, for a `width` x `height` frame.
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureSource.h"

namespace sq {

void BuildUIBatch(SpriteBatch& batch, TextureSource& textures, int width, int height);

}  // namespace sq

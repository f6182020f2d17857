#include "engine/render/UIDraw.h"

namespace sq {

// Seam: filled in from the UI module's draw list once it exists.
void BuildUIBatch(SpriteBatch&, TextureSource&, int, int) {}

}  // namespace sq

#pragma once
// The UI's draw list into sprite batches: images (colour, sprite, fill) and texts with the
// real font (bold, italic, colour, outline), in the list's order, masks as clip rectangles.
// Screen-space canvases go in pixels (origin bottom-left); world-space ones in world units,
// drawn with the 3D view.
#include <vector>

#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureSource.h"
#include "engine/ui/UIDrawList.h"

namespace sq {

// Runs the UI pass (BuildUIDrawList) into `list`.
void CollectUI(std::vector<UIDrawCommand>& list);
// Adds the commands of one space (screen or world) to `batch`.
void BatchUI(const std::vector<UIDrawCommand>& list, bool worldSpace, SpriteBatch& batch,
             TextureSource& textures);

}  // namespace sq

#pragma once
// What the renderer draws of the UI each frame, as plain data. BuildUIDrawList runs the UI
// pass and lists every visible graphic back to front: world-space canvases first (draw them
// with the 3D view and its camera), then screen-space canvases in sorting order; within a
// canvas, parents before children and siblings in order.
//
// A command's quad is `corners` (bottom-left, top-left, top-right, bottom-right): screen
// pixels with origin bottom-left for screen space, world positions for world space. `size`
// is the quad's size in canvas units, so a point (u, v) of the quad in those units (from its
// bottom-left corner) is corners[0] + (corners[3]-corners[0]) * u/size.x
// + (corners[1]-corners[0]) * v/size.y; LocalToOutput does that.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace sq {

struct UIDrawCommand {
    enum class Kind { Image, Text };

    Kind kind = Kind::Image;
    bool worldSpace = false;
    bool shadow = false;  // a Shadow's copy drawn under its image (same objectId)
    int sortingOrder = 0;
    int64_t canvasId = 0;  // instance id of the root canvas
    int64_t objectId = 0;  // instance id of the graphic's object (debugging, screenshots)
    Vector3 corners[4];
    Vector2 size;
    float pixelsPerUnit = 1;  // screen space: pixels per canvas unit along the quad's x side
    // Final colour: graphic colour x selectable tint x renderer alpha x canvas-group alpha.
    Color color;
    // Screen space only: draw only inside this pixel rectangle (a mask above).
    bool clipped = false;
    Rect clip;

    // Image. Horizontal and vertical fills are already applied to corners and uv.
    std::string sprite;  // resource name; empty for a plain quad
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Rect uv{0, 0, 1, 1};

    // Text: runs laid out in the quad, positions in canvas units from its top-left corner with
    // y downwards; a run's colour is final (tagged runs keep their tag colour, faded alike).
    std::vector<TextRun> runs;
    std::string font;
    float fontSize = 0;    // canvas units
    float lineHeight = 0;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool outline = false;

    // A point of the quad in canvas units from its bottom-left corner, in output space.
    Vector3 LocalToOutput(Vector2 uv) const {
        float fx = size.x != 0 ? uv.x / size.x : 0, fy = size.y != 0 ? uv.y / size.y : 0;
        return corners[0] + (corners[3] - corners[0]) * fx + (corners[1] - corners[0]) * fy;
    }
    // A text position (from the top-left, y downwards) in output space.
    Vector3 TextToOutput(Vector2 p) const { return LocalToOutput({p.x, size.y - p.y}); }
};

// Clears `out` and fills it (the vector keeps its capacity from frame to frame).
void BuildUIDrawList(std::vector<UIDrawCommand>& out);

}  // namespace sq

#pragma once
// Textured, coloured triangles gathered in draw order and cut into batches wherever the texture
// or the clip rectangle changes: the UI, 3D text and particles all go through it. Pure data;
// the GL backend uploads and draws it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace sq {

struct SpriteVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// Same order as the UI image's fill methods.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct SpriteBatch {
    struct Batch {
        uint32_t texture;
        std::optional<Rect> clip;  // pixels, y up
        size_t first, count;       // vertices
    };

    std::vector<SpriteVertex> vertices;
    std::vector<Batch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    // A screen rectangle (y up) with UVs (v0 at the top edge).
    void AddRect(Rect r, Color c, uint32_t texture, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    // The part of the rectangle a fill amount (0..1) shows. Origins: Horizontal 0 left, 1 right;
    // Vertical 0 bottom, 1 top; Radial90 the corner 0 bottom-left, 1 top-left, 2 top-right,
    // 3 bottom-right; Radial180 and Radial360 0 bottom, 1 right, 2 top, 3 left.
    void AddFilledRect(Rect r, Color c, uint32_t texture, FillMethod method, int origin, bool clockwise,
                       float amount, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    // A quad from four corners (any plane, world or screen), corners in order bl, br, tr, tl.
    void AddQuad(const Vector3 (&corners)[4], const Color (&colors)[4], uint32_t texture, float u0, float v0,
                 float u1, float v1);
    void AddTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c, uint32_t texture);

private:
    void Reserve(uint32_t texture, size_t count);
    std::optional<Rect> clip_;
};

}  // namespace sq

/*
 * Appends triangles to one vertex list and records which run of it belongs to which texture and
 * clip. Rectangles become quads, quads become two triangles, and radial fills become a fan of
 * triangles around a pivot. Every shape ends in Reserve followed by an insert of the same number
 * of vertices, which keeps the batch ranges in step with the list.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace sq {

void SpriteBatch::Reserve(uint32_t texture, size_t count) {
    // Just the last batch can grow, which preserves draw order. Reserve must run before the
    // vertices are inserted, because a new batch takes the current list size as its first vertex.
    if (batches.empty() || batches.back().texture != texture || batches.back().clip != clip_)
        batches.push_back({texture, clip_, vertices.size(), 0});
    batches.back().count += count;
}

void SpriteBatch::AddTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c,
                              uint32_t texture) {
    Reserve(texture, 3);
    vertices.insert(vertices.end(), {a, b, c});
}

void SpriteBatch::AddQuad(const Vector3 (&p)[4], const Color (&c)[4], uint32_t texture, float u0, float v0,
                          float u1, float v1) {
    // Corners come as bottom-left, bottom-right, top-right, top-left, so the bottom two take v1
    // and the top two v0.
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
    SpriteVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {p[i].x, p[i].y, p[i].z, us[i], vs[i], c[i].r, c[i].g, c[i].b, c[i].a};
    Reserve(texture, 6);
    vertices.insert(vertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void SpriteBatch::AddRect(Rect r, Color c, uint32_t texture, float u0, float v0, float u1, float v1) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    const Vector3 p[4] = {{r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}};
    const Color cs[4] = {c, c, c, c};
    AddQuad(p, cs, texture, u0, v0, u1, v1);
}

void SpriteBatch::AddFilledRect(Rect r, Color c, uint32_t texture, FillMethod method, int origin,
                                bool clockwise, float amount, float u0, float v0, float u1, float v1) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return;
    if (method == FillMethod::Horizontal) {
        // The UVs shrink with the width, so the image is cropped and not squeezed: width 200 at
        // amount 0.25 draws 50 pixels with a quarter of the u range.
        float w = r.width * amount, du = (u1 - u0) * amount;
        if (origin == 0) return AddRect({r.x, r.y, w, r.height}, c, texture, u0, v0, u0 + du, v1);
        return AddRect({r.xMax() - w, r.y, w, r.height}, c, texture, u1 - du, v0, u1, v1);
    }
    if (method == FillMethod::Vertical) {
        float h = r.height * amount, dv = (v1 - v0) * amount;
        // v1 lies at the bottom edge, so a fill from the bottom keeps the v1 end.
        if (origin == 0) return AddRect({r.x, r.y, r.width, h}, c, texture, u0, v1 - dv, u1, v1);
        return AddRect({r.x, r.yMax() - h, r.width, h}, c, texture, u0, v0, u1, v0 + dv);
    }
    if (amount >= 1) return AddRect(r, c, texture, u0, v0, u1, v1);

    // Radial: a fan from a pivot, angles clockwise from straight up, each ray cut by the rect.
    const float pi = Mathf::PI;
    // Wraps the origin into 0..3, the range of the tables below; 5 becomes 1.
    origin &= 3;
    Vector2 pivot = r.center();
    float start = 0, sweep = 2 * pi;
    if (method == FillMethod::Radial360) {
        const float starts[4] = {pi, pi / 2, 0, 3 * pi / 2};
        start = starts[origin];
    } else if (method == FillMethod::Radial180) {
        // The pivot is the middle of the origin's edge. For origin 0 the half turn starts at -pi/2
        // (left) and passes straight up to end at the right.
        const Vector2 pivots[4] = {
            {r.center().x, r.y}, {r.xMax(), r.center().y}, {r.center().x, r.yMax()}, {r.x, r.center().y}};
        const float starts[4] = {-pi / 2, pi, pi / 2, 0};
        pivot = pivots[origin], start = starts[origin], sweep = pi;
    } else {
        // The pivot is a corner and the quarter turn spans the rect: origin 0 goes from up to
        // right, origin 1 from right to down.
        const Vector2 pivots[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        pivot = pivots[origin], start = float(origin) * pi / 2, sweep = pi / 2;
    }
    // Counter-clockwise starts at the far end and runs back: Radial90 with origin 0 starts at pi/2
    // with a sweep of -pi/2.
    if (!clockwise) start += sweep, sweep = -sweep;
    auto vertexAt = [&](Vector2 p) {
        float tx = (p.x - r.x) / r.width, ty = (p.y - r.y) / r.height;
        return SpriteVertex{p.x, p.y, 0, u0 + (u1 - u0) * tx, v1 + (v0 - v1) * ty, c.r, c.g, c.b, c.a};
    };
    // Sine gives x and cosine y because angles are measured from straight up. The ray stops at the
    // nearer edge. The 1e-6 band matters for a ray along the pivot's own edge: the cosine of pi/2
    // comes out as a tiny non-zero number, and dividing the zero distance by it would collapse the
    // point onto the pivot.
    auto edgePoint = [&](float angle) {
        float dx = std::sin(angle), dy = std::cos(angle);
        float tx = dx > 1e-6f ? (r.xMax() - pivot.x) / dx : dx < -1e-6f ? (r.x - pivot.x) / dx : INFINITY;
        float ty = dy > 1e-6f ? (r.yMax() - pivot.y) / dy : dy < -1e-6f ? (r.y - pivot.y) / dy : INFINITY;
        float t = std::max(0.0f, std::min(tx, ty));
        return Vector2{pivot.x + dx * t, pivot.y + dy * t};
    };
    // Steps along the sweep, plus every rect corner inside it so the outline keeps its corners.
    float end = sweep * amount;
    std::vector<float> steps;
    // A full turn's worth is 32 steps; amount 0.5 gives 16, and small amounts still get 2.
    const int n = std::max(2, int(std::ceil(amount * 32)));
    for (int i = 1; i <= n; ++i)
        steps.push_back(end * float(i) / float(n));
    for (Vector2 corner :
         {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.xMax(), r.yMax()}, Vector2{r.x, r.yMax()}}) {
        Vector2 d = corner - pivot;
        // A Radial90 pivot is itself a corner and has no direction from the pivot.
        if (d.sqrMagnitude() < 1e-6f) continue;
        float a = std::atan2(d.x, d.y) - start;  // relative to the start, clockwise
        if (sweep > 0)
            a = Mathf::Repeat(a, 2 * pi);
        else
            a = -Mathf::Repeat(-a, 2 * pi);
        if (std::fabs(a) < std::fabs(end)) steps.push_back(a);
    }
    // All steps share the sweep's sign, so ordering by size walks outward from the start.
    std::sort(steps.begin(), steps.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    SpriteVertex centre = vertexAt(pivot);
    Vector2 prev = edgePoint(start);
    for (float a : steps) {
        Vector2 p = edgePoint(start + a);
        AddTriangle(centre, vertexAt(prev), vertexAt(p), texture);
        prev = p;
    }
}

}  // namespace sq

/*
 * Checks the geometry SpriteBatch produces, without drawing it: where batches split, how partial
 * fills crop a rectangle, and whether texture coordinates follow the crop. The Add calls append
 * plain triangles to vertices, and batches record runs of them that share texture and clip. Radial
 * fills may be cut into triangles in different ways, so Cover reduces them to area and centre of
 * mass before comparing.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteBatch.h"

namespace sq {
namespace {

struct Coverage {
    float area = 0;
    Vector2 centroid;
};

// Takes three vertices per triangle and adds up half the absolute cross product, so winding does
// not matter. Each triangle's centre is weighted by its area, which makes the result independent
// of how the shape was cut. Overlapping triangles count twice and would show up as too much area.
Coverage Cover(const SpriteBatch& b) {
    Coverage c;
    for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
        const SpriteVertex &p = b.vertices[i], &q = b.vertices[i + 1], &r = b.vertices[i + 2];
        float a = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        c.area += a;
        c.centroid += Vector2{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3} * a;
    }
    // With nothing drawn the area is 0; the centroid then stays as it is rather than being divided
    // by zero.
    if (c.area > 0) c.centroid = c.centroid / c.area;
    return c;
}

TEST(SpriteBatch, BatchesBreakOnlyWhereTextureOrClipChange) {
    SpriteBatch b;
    b.AddRect({0, 0, 10, 10}, Color::white(), 1);
    b.AddRect({10, 0, 10, 10}, Color::white(), 1);
    b.AddRect({20, 0, 10, 10}, Color::white(), 2);
    b.SetClip(Rect{0, 0, 50, 50});
    b.AddRect({30, 0, 10, 10}, Color::white(), 2);
    b.SetClip(std::nullopt);
    b.AddRect({40, 0, 10, 10}, Color::white(), 2);
    b.AddRect({40, 0, 0, 10}, Color::white(), 2);   // empty: nothing
    b.AddRect({40, 0, 10, 10}, Color::clear(), 2);  // invisible: nothing
    // The runs are texture 1 twice, texture 2, texture 2 clipped, and texture 2 unclipped. Each
    // rectangle takes six vertices, so the first batch has 12 and the five visible ones make 30.
    ASSERT_EQ(b.batches.size(), 4u);
    EXPECT_EQ(b.batches[0].count, 12u);
    EXPECT_EQ(b.batches[2].clip, (Rect{0, 0, 50, 50}));
    EXPECT_FALSE(b.batches[3].clip.has_value());
    EXPECT_EQ(b.vertices.size(), 30u);
}

TEST(SpriteBatch, LinearFillsCropTheRectAndItsUVs) {
    SpriteBatch b;
    // Origin 1 with a quarter filled keeps x from 75 to 100 and u from 0.75 to 1, so the picture
    // is cut off and not squeezed.
    b.AddFilledRect({0, 0, 100, 50}, Color::white(), 1, FillMethod::Horizontal, 1, true, 0.25f);
    float minX = 1e9f, minU = 1e9f;
    for (auto& v : b.vertices)
        minX = std::min(minX, v.x), minU = std::min(minU, v.u);
    EXPECT_FLOAT_EQ(minX, 75);  // from the right
    EXPECT_FLOAT_EQ(minU, 0.75f);
    b.Clear();
    b.AddFilledRect({0, 0, 100, 50}, Color::white(), 1, FillMethod::Vertical, 0, true, 0.5f);
    float maxY = -1e9f;
    for (auto& v : b.vertices)
        maxY = std::max(maxY, v.y);
    EXPECT_FLOAT_EQ(maxY, 25);  // from the bottom
    b.Clear();
    b.AddFilledRect({0, 0, 100, 50}, Color::white(), 1, FillMethod::Horizontal, 0, true, 0);
    EXPECT_TRUE(b.vertices.empty());
}

TEST(SpriteBatch, RadialFillsSweepTheRightShareFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 centroidSign;  // where the covered part lies from the rect's centre (0: centred)
    };
    const Case cases[] = {
        {FillMethod::Radial360, 2, true, 0.25f, {1, 1}},    // from the top, clockwise: top-right
        {FillMethod::Radial360, 2, false, 0.25f, {-1, 1}},  // counter-clockwise: top-left
        {FillMethod::Radial360, 0, true, 0.5f, {-1, 0}},    // from the bottom: the left half
        {FillMethod::Radial360, 1, true, 0.75f, {-1, -1}},  // all but the top-right
        {FillMethod::Radial180, 0, true, 0.5f, {-1, 0}},    // pivot bottom centre, from the left
        {FillMethod::Radial90, 0, true, 0.5f, {-1, 1}},     // pivot bottom-left, from the top edge
        {FillMethod::Radial360, 3, true, 1.0f, {0, 0}},
    };
    const Rect r{0, 0, 40, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        SpriteBatch b;
        b.AddFilledRect(r, Color::white(), 1, c.method, c.origin, c.clockwise, c.amount);
        Coverage cov = Cover(b);
        EXPECT_NEAR(cov.area, 1600 * c.amount, 1.0f);
        for (int k = 0; k < 2; ++k) {
            // Offset of the covered part from the centre (20, 20), x first and then y. A quarter
            // from the top clockwise is the top-right square with its centre at (30, 30), so both
            // offsets are 10. With three quarters they shrink to about -3.3, still beyond the
            // margin of 1.
            float d = (k ? cov.centroid.y : cov.centroid.x) - 20;
            float sign = k ? c.centroidSign.y : c.centroidSign.x;
            if (sign == 0)
                EXPECT_NEAR(d, 0, 0.5f);
            else
                EXPECT_GT(d * sign, 1.0f);
        }
        for (auto& v : b.vertices) {  // every UV follows its position
            EXPECT_NEAR(v.u, v.x / 40, 1e-4f);
            // v runs down from the top while y runs up, so y = 40 has v = 0 and y = 0 has v = 1.
            EXPECT_NEAR(v.v, 1 - v.y / 40, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace sq

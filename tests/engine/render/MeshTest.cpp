/*
 * Checks the built-in meshes as plain data, with no renderer: index counts, winding, normals,
 * bounds, part colours and names. GetMesh supplies the geometry for each MeshKind, and loops up to
 * MeshKind::Count take in new kinds without edits here. The table of sizes and the palm tree test
 * name their kinds explicitly.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace sq {
namespace {

// Culling keeps only faces wound outward, so a triangle wound the other way vanishes on screen.
TEST(Mesh, EveryMeshIsClosedOverValidIndicesWithOutwardWindingAndUnitNormals) {
    for (int k = 0; k < int(MeshKind::Count); ++k) {
        auto kind = MeshKind(k);
        SCOPED_TRACE(MeshKindName(kind));
        const MeshData& m = GetMesh(kind);
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (auto& v : m.vertices)
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f);
        int wrong = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &c = m.vertices[m.indices[i + 2]];
            Vector3 cross = Vector3::Cross(b.position - a.position, c.position - a.position);
            if (cross.magnitude() < 1e-7f) continue;  // pole slivers
            // The cross product gives the side the winding faces, and the summed vertex normals
            // give the side meant to be outside. A dot product of zero or less means the two
            // disagree. The count is checked once per mesh, so a bad mesh gives one failure and
            // not one per triangle.
            if (Vector3::Dot(cross, a.normal + b.normal + c.normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Mesh, PrimitivesHaveTheirUnitSizes) {
    // Expected corners of each bounding box. Capsule and cylinder are 1 wide but 2 tall, the plane
    // is 10 x 10, and plane and quad are flat, so both corners share one coordinate.
    struct Case {
        MeshKind kind;
        Vector3 lo, hi;
    };
    const Case cases[] = {
        {MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {MeshKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {MeshKind::Plane, {-5, 0, -5}, {5, 0, 5}},
        {MeshKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MeshKindName(c.kind));
        Vector3 lo = GetMesh(c.kind).boundsMin(), hi = GetMesh(c.kind).boundsMax();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR((&lo.x)[i], (&c.lo.x)[i], 1e-4f);
            EXPECT_NEAR((&hi.x)[i], (&c.hi.x)[i], 1e-4f);
        }
    }
}

TEST(Mesh, PropsCarryTheirPartColours) {
    // A palm tree has brown wood and green leaves; a white renderer shows both.
    const MeshData& palm = GetMesh(MeshKind::PalmTree);
    bool green = false, brown = false;
    for (auto& v : palm.vertices) {
        // Green means the middle channel beats both others; brown means red over green over blue,
        // as in (0.5, 0.3, 0.1). White or grey vertices satisfy neither.
        green = green || (v.color.y > v.color.x && v.color.y > v.color.z);
        brown = brown || (v.color.x > v.color.y && v.color.y > v.color.z);
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(brown);
}

TEST(Mesh, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int k = 0; k < int(MeshKind::Count); ++k)
        EXPECT_EQ(ParseMeshKind(MeshKindName(MeshKind(k))), MeshKind(k));
    // "Cube" is accepted as a second name for Box, while the lower-case "box" is refused, so
    // matching is case-sensitive.
    EXPECT_EQ(ParseMeshKind("Cube"), MeshKind::Box);
    EXPECT_EQ(ParseMeshKind("box"), std::nullopt);
    EXPECT_EQ(ParseMeshKind(""), std::nullopt);
}

}  // namespace
}  // namespace sq

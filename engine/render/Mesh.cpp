/*
 * Generates the built-in meshes in code and caches them per kind. GetMesh calls Build on the first
 * request; Build makes a shape from quads, revolutions, caps or facets, or has Compose merge
 * tinted copies of simpler shapes, which come back through GetMesh and are joined by
 * MeshData::Append. The helpers share one winding rule: for a triangle a, b, c, (b - a) x (c - a)
 * points along its normal, so new shapes must keep to it.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sq {

namespace {

// MeshKindName and ParseMeshKind convert between index and kind by a plain cast, so the order must
// match the enum.
constexpr std::array<const char*, size_t(MeshKind::Count)> kNames = {
    "Box",    "Sphere",   "Capsule", "Cylinder", "Plane",    "Quad",    "Rock", "Crate",
    "Barrel", "PalmTree", "Coral",   "RockTall", "RockSlab", "Crystal", "Fish", "FishTail"};

// The corners run around the edge, giving triangles a b c and a c d. Each quad owns its four
// vertices, because sharing them with a neighbour of another normal would lose the hard edge.
void AddQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    auto base = uint32_t(m.vertices.size());
    for (Vector3 p : {a, b, c, d})
        m.vertices.push_back({p, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    // Each face listed counter-clockwise seen from outside in a right-handed sense of the cross
    // product, i.e. (b - a) x (c - a) along the normal.
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

// A surface of revolution around Y through the profile points (radius, y), with normals.
struct ProfilePoint {
    float radius, y;
    Vector2 normal;  // (radial, y)
};

// The profile is written segments + 1 times; the last column repeats the first one's position, so
// the index loop needs no wrap-around. A side of 2 points and 16 segments gives 34 vertices and 32
// triangles. Fewer than two points yield no triangles.
void AddRevolution(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    auto base = uint32_t(m.vertices.size());
    const auto rings = uint32_t(profile.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * float(s) / float(segments);
        float ca = std::cos(a), sa = std::sin(a);
        for (const ProfilePoint& p : profile)
            m.vertices.push_back({{p.radius * ca, p.y, p.radius * sa},
                                  Vector3{p.normal.x * ca, p.normal.y, p.normal.x * sa}.normalized()});
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s)
        for (uint32_t r = 0; r + 1 < rings; ++r) {
            // i0 and i1 lie on one column, j0 and j1 on the next. At angle 0 the step i0 to i1 is
            // up and the step to j1 adds +Z; up x +Z is +X, the outward side.
            uint32_t i0 = base + s * rings + r, i1 = i0 + 1, j0 = i0 + rings, j1 = j0 + 1;
            // Profile runs bottom to top and the angle turns from +X towards +Z.
            m.indices.insert(m.indices.end(), {i0, i1, j1, i0, j1, j0});
        }
}

// The rim repeats the wall's positions with vertical normals of its own, which keeps the edge
// sharp.
void AddCap(MeshData& m, float y, float radius, int segments, bool up) {
    auto centre = uint32_t(m.vertices.size());
    Vector3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * float(s) / float(segments);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n});
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        uint32_t a = centre + 1 + s, b = a + 1;
        // The angle turns from +X towards +Z, so centre, a, b faces down; the upper cap swaps two
        // corners.
        if (up)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

// Hemisphere-capped body: half-height `body` of the straight part (0 for a sphere).
MeshData Rounded(float radius, float body, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = -Mathf::PI / 2 + Mathf::PI * float(i) / float(rings);
        float r = radius * std::cos(phi), y = radius * std::sin(phi);
        float shift = i * 2 < rings ? -body : (i * 2 > rings ? body : 0);
        // The equator point is written twice and the strip between the two is the straight wall.
        // Only an even `rings` has such a point: with 10, i = 5 gives phi 0, and the capsule gets
        // 12 profile points from y -1 to 1.
        if (i * 2 == rings && body > 0) {
            profile.push_back({r, -body, {1, 0}});
            profile.push_back({r, body, {1, 0}});
            continue;
        }
        // The cosine of a rounded pi/2 can fall just below 0, and a negative radius would put the
        // pole ring across the axis.
        profile.push_back({std::max(r, 0.0f), y + shift, {std::cos(phi), std::sin(phi)}});
    }
    MeshData m;
    AddRevolution(m, profile, segments);
    return m;
}

// Two units high and one across, so a y scale acts as the half-height in the composites.
MeshData Cylinder() {
    MeshData m;
    const int seg = 16;
    AddRevolution(m, {{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}}, seg);
    AddCap(m, 1, 0.5f, seg, true);
    AddCap(m, -1, 0.5f, seg, false);
    return m;
}

MeshData Plane() {
    MeshData m;
    // Subdivided so that per-vertex fog and depth tint vary across it.
    const int n = 10;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float x0 = -5 + float(x), z0 = -5 + float(z);
            AddQuad(m, {x0, 0, z0}, {x0, 0, z0 + 1}, {x0 + 1, 0, z0 + 1}, {x0 + 1, 0, z0}, {0, 1, 0});
        }
    return m;
}

// Its front shows to a viewer looking along +Z.
MeshData Quad() {
    MeshData m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

// A triangle with its own face normal, wound outward from `inside`.
void AddFacet(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 inside, Vector3 color) {
    // Callers may list the corners in either order. The normal is compared with the direction from
    // `inside` to the facet's middle; if they oppose, swapping b and c reverses the winding and
    // the normal is negated to match. `inside` must therefore lie behind the facet's plane.
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(n, (a + b + c) * (1.0f / 3) - inside) < 0) {
        std::swap(b, c);
        n = n * -1.0f;
    }
    n = n.normalized();
    auto base = uint32_t(m.vertices.size());
    for (Vector3 p : {a, b, c})
        m.vertices.push_back({p, n, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Deterministic noise in -1..1 from a lattice point and a seed.
float Hash(Vector3 p, int seed) {
    // Unsigned arithmetic: the products wrap by design.
    auto lattice = [](float v) { return uint32_t(int32_t(std::lround(v * 97))); };
    uint32_t h = lattice(p.x) * 73856093u ^ lattice(p.y) * 19349663u ^ lattice(p.z) * 83492791u ^
                 uint32_t(seed) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits, 0 to 65535, map onto -1 to 1.
    return float(h & 0xffff) / 32767.5f - 1.0f;
}

// An icosahedron split once (80 facets), pushed in and out by noise: a rock with flat facets,
// lighter on top, each facet a slightly different shade.
MeshData FacetedRock(Vector3 size, int seed, float roughness) {
    // The golden ratio, which makes the twelve corners below a regular icosahedron, each 1.902
    // from the origin.
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Moves a direction onto the finished surface. Equal points get equal noise, so facets that
    // share a corner still meet there. Without noise and with size.y 0.8, the top lies at 0.4 +
    // 0.16 = 0.56 and the base at -0.4 * 0.35 + 0.16 = 0.02.
    auto shape = [&](Vector3 p) {
        p = p.normalized();
        float k = 1 + roughness * Hash(p, seed);
        Vector3 q = Vector3::Scale(p * (0.5f * k), size);
        q.y = q.y < 0 ? q.y * 0.35f : q.y;  // a flattened base sits on the floor
        return q + Vector3{0, size.y * 0.5f * 0.4f, 0};
    };
    MeshData m;
    // The point to which `shape` lifts the sphere's centre, 0.5 * 0.4 of the height.
    Vector3 inside{0, size.y * 0.2f, 0};
    for (const auto& f : faces) {
        Vector3 a = v[size_t(f[0])], b = v[size_t(f[1])], c = v[size_t(f[2])];
        // Edge midpoints are pushed out to the corners' distance; each face then splits into three
        // corner triangles and a middle one.
        Vector3 ab = (a + b).normalized() * a.magnitude(), bc = (b + c).normalized() * a.magnitude(),
                ca = (c + a).normalized() * a.magnitude();
        const Vector3 tri[4][3] = {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}};
        for (const auto& tr : tri) {
            Vector3 p0 = shape(tr[0]), p1 = shape(tr[1]), p2 = shape(tr[2]);
            float up = ((p0 + p1 + p2) * (1.0f / 3)).y / std::max(0.01f, size.y);
            // A facet whose middle is at half of size.y gets 0.86 + 0.11 = 0.97, give or take 0.08
            // of noise. Another seed keeps the shade from following the bumps.
            float shade = 0.86f + 0.22f * up + 0.08f * Hash(tr[0] + tr[1] + tr[2], seed + 7);
            AddFacet(m, p0, p1, p2, inside, {shade, shade, shade});
        }
    }
    return m;
}

// A pointed six-sided prism along +Y from the origin: `height` to the shoulder, then a tip.
void AddCrystal(MeshData& m, const Matrix4& at, float radius, float height, Vector3 color) {
    // Built upright in its own mesh, then placed by `at`. Append is told a scale of 1, so `at` may
    // turn and move the prism but not scale it. The base has no facets.
    MeshData c;
    Vector3 tip{0, height + radius * 1.6f, 0};
    for (int i = 0; i < 6; ++i) {
        float a0 = Mathf::PI / 3 * float(i), a1 = Mathf::PI / 3 * float(i + 1);
        Vector3 b0{radius * std::cos(a0), 0, radius * std::sin(a0)},
            b1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        Vector3 t0 = b0 + Vector3{0, height, 0}, t1 = b1 + Vector3{0, height, 0};
        Vector3 inside{0, height * 0.5f, 0};
        // Sides alternate in brightness, both triangles of a side alike; a tip facet is 0.15
        // brighter than the side below it.
        float lit = i % 2 ? 1.0f : 0.82f;
        AddFacet(c, b0, b1, t1, inside, color * lit);
        AddFacet(c, b0, t1, t0, inside, color * lit);
        AddFacet(c, t0, t1, tip, inside, color * (lit + 0.15f));
    }
    m.Append(c, at, {1, 1, 1}, Color::white());
}

MeshData CrystalCluster() {
    MeshData m;
    const Vector3 white{1, 1, 1}, pale{0.85f, 0.95f, 1.0f};
    AddCrystal(m, Matrix4::TRS({0, 0, 0}, Quaternion::Euler({0, 10, 0}), {1, 1, 1}), 0.16f, 0.55f, white);
    AddCrystal(m, Matrix4::TRS({0.18f, 0, 0.05f}, Quaternion::Euler({0, 0, -28}), {1, 1, 1}), 0.11f, 0.35f,
               pale);
    AddCrystal(m, Matrix4::TRS({-0.16f, 0, 0.08f}, Quaternion::Euler({12, 0, 30}), {1, 1, 1}), 0.1f, 0.3f,
               white);
    AddCrystal(m, Matrix4::TRS({0.02f, 0, -0.17f}, Quaternion::Euler({-32, 0, 0}), {1, 1, 1}), 0.09f, 0.28f,
               pale);
    AddCrystal(m, Matrix4::TRS({0.05f, 0, 0.2f}, Quaternion::Euler({30, 0, 8}), {1, 1, 1}), 0.08f, 0.22f,
               white);
    return m;
}

// A faceted body along +Z; its tail is a part of its own (FishTail) so it can wag.
MeshData Fish() {
    MeshData m;
    const Vector3 nose{0, 0, 0.5f}, tailJoint{0, 0, -0.28f};
    const Vector3 ring[6] = {{0, 0.2f, 0.05f},   {0.1f, 0.1f, 0.05f},   {0.1f, -0.1f, 0.05f},
                             {0, -0.18f, 0.05f}, {-0.1f, -0.1f, 0.05f}, {-0.1f, 0.1f, 0.05f}};
    const Vector3 inside{0, 0, 0.05f}, belly{1.0f, 0.97f, 0.9f}, back{0.8f, 0.8f, 0.85f};
    for (int i = 0; i < 6; ++i) {
        Vector3 a = ring[i], b = ring[(i + 1) % 6];
        // Only the first and last edges have a positive sum, 0.2 + 0.1, so two sides get the back
        // colour. The upright flank edges sum to 0 and count as belly.
        Vector3 col = a.y + b.y > 0 ? back : belly;
        AddFacet(m, nose, a, b, inside, col);
        AddFacet(m, tailJoint, a, b, inside, col);
    }
    return m;
}

// A forked tail of two thin wedges seen from both sides, along -Z from its joint at the origin
// (0.28 behind a Fish's centre).
MeshData FishTail() {
    MeshData m;
    const Vector3 back{0.8f, 0.8f, 0.85f};
    const Vector3 joint{}, tailUp{0, 0.2f, -0.22f}, tailDown{0, -0.2f, -0.22f}, mid{0, 0, -0.12f};
    for (float side : {-0.015f, 0.015f}) {
        // `in` lies 0.15 across the centre plane from the sheet, so AddFacet turns the sheet at
        // -0.015 towards -X and the one at 0.015 towards +X.
        const Vector3 s{side, 0, 0}, in{-side * 10, 0, -0.12f};
        AddFacet(m, joint + s, tailUp + s, mid + s, in, back);
        AddFacet(m, joint + s, mid + s, tailDown + s, in, back);
    }
    return m;
}

struct Part {
    MeshKind kind;
    Vector3 position, euler, scale;
    Color tint;
};

// A kind must not contain itself, even through its parts: GetMesh marks a kind as built only after
// Build returns, so the calls would never end.
MeshData Compose(std::initializer_list<Part> parts) {
    MeshData m;
    for (const Part& p : parts)
        m.Append(GetMesh(p.kind), Matrix4::TRS(p.position, Quaternion::Euler(p.euler), p.scale), p.scale,
                 p.tint);
    return m;
}

MeshData Build(MeshKind kind) {
    const Color wood{0.55f, 0.36f, 0.18f}, darkWood{0.36f, 0.22f, 0.10f}, iron{0.35f, 0.35f, 0.38f},
        leaf{0.20f, 0.60f, 0.22f}, coral{0.95f, 0.45f, 0.45f};
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Sphere:
            return Rounded(0.5f, 0, 16, 10);
        case MeshKind::Capsule:
            return Rounded(0.5f, 0.5f, 16, 10);
        case MeshKind::Cylinder:
            return Cylinder();
        case MeshKind::Plane:
            return Plane();
        case MeshKind::Quad:
            return Quad();
        case MeshKind::Rock:
            return FacetedRock({1.3f, 0.8f, 1.1f}, 1, 0.22f);
        case MeshKind::RockTall:
            return FacetedRock({0.9f, 1.3f, 0.85f}, 2, 0.25f);
        case MeshKind::RockSlab:
            return FacetedRock({1.5f, 0.5f, 1.2f}, 3, 0.18f);
        case MeshKind::Crystal:
            return CrystalCluster();
        case MeshKind::Fish:
            return Fish();
        case MeshKind::FishTail:
            return FishTail();
        case MeshKind::Crate:
            // The body spans y 0.05 to 0.95, the boards 0 to 0.1 and 0.9 to 1. The boards stand
            // out by 0.05 on each side, and the whole is one unit high with its base at y 0.
            return Compose({{MeshKind::Box, {0, 0.5f, 0}, {}, {0.9f, 0.9f, 0.9f}, wood},
                            {MeshKind::Box, {0, 0.05f, 0}, {}, {1, 0.1f, 1}, darkWood},
                            {MeshKind::Box, {0, 0.95f, 0}, {}, {1, 0.1f, 1}, darkWood}});
        case MeshKind::Barrel:
            // The body reaches from 0 to 1.2 with radius 0.4; the hoops, 0.08 high, stand out by
            // 0.02.
            return Compose({{MeshKind::Cylinder, {0, 0.6f, 0}, {}, {0.8f, 0.6f, 0.8f}, wood},
                            {MeshKind::Cylinder, {0, 0.2f, 0}, {}, {0.84f, 0.04f, 0.84f}, iron},
                            {MeshKind::Cylinder, {0, 1.0f, 0}, {}, {0.84f, 0.04f, 0.84f}, iron}});
        case MeshKind::PalmTree:
            return Compose({{MeshKind::Cylinder, {0, 1.5f, 0}, {0, 0, 4}, {0.25f, 1.5f, 0.25f}, wood},
                            {MeshKind::Sphere, {-0.1f, 3.1f, 0}, {}, {0.5f, 0.4f, 0.5f}, darkWood},
                            {MeshKind::Box, {0.8f, 3.0f, 0}, {0, 0, -20}, {1.6f, 0.08f, 0.5f}, leaf},
                            {MeshKind::Box, {-0.9f, 3.0f, 0}, {0, 0, 20}, {1.6f, 0.08f, 0.5f}, leaf},
                            {MeshKind::Box, {0, 3.0f, 0.85f}, {20, 0, 0}, {0.5f, 0.08f, 1.6f}, leaf},
                            {MeshKind::Box, {0, 3.0f, -0.85f}, {-20, 0, 0}, {0.5f, 0.08f, 1.6f}, leaf}});
        case MeshKind::Coral:
            return Compose(
                {{MeshKind::Capsule, {0, 0.5f, 0}, {}, {0.25f, 0.5f, 0.25f}, coral},
                 {MeshKind::Capsule, {0.25f, 0.7f, 0}, {0, 0, -35}, {0.18f, 0.35f, 0.18f}, coral},
                 {MeshKind::Capsule, {-0.22f, 0.8f, 0.05f}, {0, 0, 30}, {0.16f, 0.3f, 0.16f}, coral},
                 {MeshKind::Capsule, {0, 0.75f, 0.22f}, {35, 0, 0}, {0.15f, 0.3f, 0.15f}, coral}});
        case MeshKind::Count:
            break;
    }
    // Count, or a value outside the enum, gives an empty mesh.
    return {};
}

}  // namespace

// An empty mesh returns the starting infinities, so callers check for vertices first, as
// UploadMesh does.
Vector3 MeshData::boundsMin() const {
    Vector3 r{INFINITY, INFINITY, INFINITY};
    for (auto& v : vertices)
        r = {std::min(r.x, v.position.x), std::min(r.y, v.position.y), std::min(r.z, v.position.z)};
    return r;
}

Vector3 MeshData::boundsMax() const {
    Vector3 r{-INFINITY, -INFINITY, -INFINITY};
    for (auto& v : vertices)
        r = {std::max(r.x, v.position.x), std::max(r.y, v.position.y), std::max(r.z, v.position.z)};
    return r;
}

// `m` must combine a rotation and a move with exactly `scale`, which may have no zero component.
// `other` must be a different mesh, since `vertices` grows while `other` is walked.
void MeshData::Append(const MeshData& other, const Matrix4& m, Vector3 scale, Color tint) {
    auto base = uint32_t(vertices.size());
    // Applied twice below because `m` multiplies by the scale once more, which leaves one inverse.
    // With a y scale of 0.5, the normal (0.707, 0.707, 0) becomes (0.707, 2.83, 0), then (0.707,
    // 1.41, 0) through `m`, and (0.447, 0.894, 0) normalized: a flattened slope faces further up.
    Vector3 inv{1 / scale.x, 1 / scale.y, 1 / scale.z};
    for (const MeshVertex& v : other.vertices) {
        // Normals: rotate the inverse-scaled normal (inverse-transpose of R*S is R*S^-1).
        Vector3 n = m.MultiplyVector(Vector3::Scale(Vector3::Scale(v.normal, inv), inv)).normalized();
        vertices.push_back(
            {m.MultiplyPoint(v.position), n, {v.color.x * tint.r, v.color.y * tint.g, v.color.z * tint.b}});
    }
    for (uint32_t i : other.indices)
        indices.push_back(base + i);
}

const char* MeshKindName(MeshKind kind) {
    auto i = size_t(kind);
    return i < kNames.size() ? kNames[i] : "?";
}

// The match is exact, including case. "Cube" is a second name for Box that MeshKindName and
// MeshKindNames do not give back.
std::optional<MeshKind> ParseMeshKind(std::string_view name) {
    if (name == "Cube") return MeshKind::Box;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return MeshKind(i);
    return std::nullopt;
}

std::string MeshKindNames() {
    std::string out;
    for (const char* n : kNames)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// References stay valid until the program's statics are destroyed, since the array does not move.
// `kind` must be below Count. While a composite is built, Compose calls this again for its parts;
// the composite's own entry is filled only once Build has returned.
const MeshData& GetMesh(MeshKind kind) {
    static std::array<MeshData, size_t(MeshKind::Count)> cache;
    static std::array<bool, size_t(MeshKind::Count)> built{};
    auto i = size_t(kind);
    if (!built[i]) {
        cache[i] = Build(kind);
        built[i] = true;
    }
    return cache[i];
}

}  // namespace sq

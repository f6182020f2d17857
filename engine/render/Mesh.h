#pragma once
// The meshes the renderer knows: the primitives (unit sizes as content expects them) and a few
// composite props built from primitives, each part with its own colour. A renderer's colour
// multiplies the vertex colours, so a white renderer shows a prop's own colours.
//   Box       1 x 1 x 1, centred            Sphere    diameter 1
//   Capsule   height 2, radius 0.5, on Y    Cylinder  height 2, radius 0.5, on Y
//   Plane     10 x 10 in XZ, facing +Y      Quad      1 x 1 in XY, facing -Z (two-sided use)
// Rocks are faceted, displaced icospheres about 1.2 x 0.7 x 1.0 resting on y = 0 (RockTall and
// RockSlab change the proportions); Crystal is a cluster of pointed prisms about 1 high; Fish
// is about 1 long along +Z. Round primitives are tessellated just enough for the screen sizes
// the game draws them at: the software rasterizer is bound by vertices.
// Triangles wind so that (b - a) x (c - a) points out of the surface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector.h"

namespace sq {

enum class MeshKind {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    Quad,
    Rock,
    Crate,
    Barrel,
    PalmTree,
    Coral,
    RockTall,
    RockSlab,
    Crystal,
    Fish,
    FishTail,
    Count
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector3 color{1, 1, 1};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // Appends `other` transformed by `m` (normals by the inverse-transpose), tinted by `tint`.
    void Append(const MeshData& other, const Matrix4& m, Vector3 scale, Color tint);
};

const char* MeshKindName(MeshKind kind);
// "Box" (or "Cube"), "Sphere", ...; nullopt for an unknown name.
std::optional<MeshKind> ParseMeshKind(std::string_view name);
// Every mesh name, comma separated, for error lines.
std::string MeshKindNames();

// Built once per kind and kept.
const MeshData& GetMesh(MeshKind kind);

}  // namespace sq

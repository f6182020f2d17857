#pragma once
// Opaque meshes that hold still are merged into a few world-space meshes, one per shading mode,
// side mode and 3D cell of the world, so the software rasterizer pays one draw call for many
// props and can still cull a cell that is out of view.
//   A renderer joins once its world pose, mesh and material have held for `wait` frames (30 at
//   first). It leaves when any of them changes, or when it is disabled or destroyed; its batch
//   is merged again from the members that stay before the next draw. Each leave doubles the
//   renderer's wait (up to kLongestWait), so a prop that moves now and then is not merged and
//   split again and again.
//   Material colours are baked into the vertex colours, so a batch draws with a white colour
//   and the same shading as its members; only the drawing order within a cell differs.
// Pure data (no GL): the GL backend uploads a batch again when its version changes.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace sq {

struct StaticBatch {
    ShadingMode shading = ShadingMode::Lambert;
    bool twoSided = false;  // planes and quads are seen from both sides
    std::array<int, 3> cell{};
    MeshData mesh;   // world space; empty while the batch has no members
    Vector3 centre;  // bounding sphere, world space
    float radius = 0;
    int members = 0;
    uint64_t version = 0;  // new with every merge
};

class StaticBatcher {
public:
    static constexpr int kFirstWait = 30;     // frames a renderer holds still before it joins
    static constexpr int kLongestWait = 960;  // the wait after many leaves
    static constexpr float kCellSize = 8;     // metres, the edge of a batch's cell
    static constexpr size_t kMaxVertices = 1 << 16;

    StaticBatcher();

    // Once per frame, before drawing, with every enabled renderer: members that changed or
    // went away leave, renderers that held still long enough join, and batches that changed
    // are merged again.
    void Update(const std::vector<MeshRenderer*>& renderers);
    // Whether `r` is drawn by a batch (after this frame's Update).
    bool IsBatched(const MeshRenderer& r) const;
    // Slots stay in place while members point at them; an empty one has no members.
    const std::vector<StaticBatch>& batches() const { return batches_; }

    // Merges since the batcher was made (a batch merged anew counts once).
    uint64_t mergeCount() const { return merges_; }

    // Off: every renderer draws alone again; on: renderers join after holding still anew.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

private:
    bool Eligible(const MeshRenderer& r) const;
    // False when the pose, mesh or material moved on since Remember.
    bool Unchanged(MeshRenderer& r);
    void Remember(MeshRenderer& r);
    // A batch of the renderer's shading, sides and cell with room for it, or a new one.
    size_t BatchFor(const MeshRenderer& r, size_t vertices);
    void Merge(size_t index);

    uint32_t id_;  // renderers remember whose slot they hold
    bool enabled_ = true;
    uint64_t merges_ = 0;
    std::vector<StaticBatch> batches_;
    // Per batch, rebuilt each Update from the live renderers, so no pointer outlives a frame.
    std::vector<std::vector<MeshRenderer*>> members_;
    std::vector<size_t> load_;  // vertices
    std::vector<uint8_t> dirty_;
    std::vector<MeshRenderer*> joiners_;
};

}  // namespace sq

/*
 * Groups meshes that hold still into merged world-space batches, with each renderer's progress
 * kept in its own slot. Update first sorts renderers into stayers, leavers and joiners, then
 * places the joiners, then merges the batches whose membership changed. The batch, member, load
 * and dirty lists are parallel and share one index, which is also what a slot stores. Merge works
 * from the pose and material remembered in the slots.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sq {

namespace {

uint32_t NextBatcherId() {
    static uint32_t last = 0;
    return ++last;
}

// Counted across all batchers, so a batch rebuilt at an old index after SetEnabled cannot repeat a
// version seen there before.
uint64_t NextVersion() {
    static uint64_t last = 0;
    return ++last;
}

bool TwoSided(MeshKind kind) {
    return kind == MeshKind::Plane || kind == MeshKind::Quad;
}

std::array<int, 3> CellOf(Vector3 p) {
    // Floor keeps cells equal across zero: x = -1 lands in cell -1, where truncation would put it
    // in cell 0 with x = 1.
    auto c = [](float v) { return int(std::floor(v / StaticBatcher::kCellSize)); };
    return {c(p.x), c(p.y), c(p.z)};
}

}  // namespace

StaticBatcher::StaticBatcher() : id_(NextBatcherId()) {}

void StaticBatcher::Update(const std::vector<MeshRenderer*>& renderers) {
    if (!enabled_) return;
    for (auto& m : members_)
        m.clear();
    // A member count alone would miss one renderer leaving as another joins, so such batches are
    // flagged as well.
    std::fill(dirty_.begin(), dirty_.end(), 0);
    std::fill(load_.begin(), load_.end(), 0);
    joiners_.clear();
    for (MeshRenderer* r : renderers) {
        StaticBatchSlot& s = r->batchSlot_;
        // A foreign or outdated owner means the slot's batch index is not ours, so it is reset
        // before use.
        if (s.owner != id_) {
            s = {};
            s.owner = id_;
            s.wait = kFirstWait;
            Remember(*r);
            s.still = 1;
            continue;
        }
        if (!Unchanged(*r)) {
            if (s.batch >= 0) {
                // The batch that loses the member must be merged again or it would go on drawing
                // the old pose. The wait grows 30, 60, 120 and so on up to 960.
                dirty_[size_t(s.batch)] = 1;
                s.batch = -1;
                s.wait = std::min(s.wait * 2, kLongestWait);
            }
            Remember(*r);
            s.still = 1;  // this frame draws the new pose
            continue;
        }
        if (s.batch >= 0) {
            members_[size_t(s.batch)].push_back(r);
            // Counting starts at 1 on the frame the pose was remembered, so a wait of 30 is met on
            // the 30th frame.
            load_[size_t(s.batch)] += GetMesh(s.mesh).vertices.size();
        } else if (++s.still >= s.wait && Eligible(*r)) {
            joiners_.push_back(r);
        }
    }
    // Joiners go after the stayers are counted, so a batch's size is known when one is picked.
    for (MeshRenderer* r : joiners_) {
        const size_t vertices = GetMesh(r->batchSlot_.mesh).vertices.size();
        const size_t b = BatchFor(*r, vertices);
        r->batchSlot_.batch = int(b);
        members_[b].push_back(r);
        load_[b] += vertices;
        dirty_[b] = 1;
    }
    // A member disabled or destroyed since the last frame is simply not counted any more.
    for (size_t b = 0; b < batches_.size(); ++b)
        if (dirty_[b] || int(members_[b].size()) != batches_[b].members) Merge(b);
}

bool StaticBatcher::IsBatched(const MeshRenderer& r) const {
    return enabled_ && r.batchSlot_.owner == id_ && r.batchSlot_.batch >= 0;
}

void StaticBatcher::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // A new id makes every renderer's slot stale: they start afresh when batching is on again.
    id_ = NextBatcherId();
    // These lists are indexed together and so are emptied together.
    batches_.clear();
    members_.clear();
    dirty_.clear();
    load_.clear();
}

// Reads the slot and not the renderer, which is fine because Update asks right after Unchanged
// found the two equal.
bool StaticBatcher::Eligible(const MeshRenderer& r) const {
    const StaticBatchSlot& s = r.batchSlot_;
    // Transparent meshes are sorted far to near one by one; a flat scale has no normals.
    return s.material.color.a >= 0.999f && s.mesh != MeshKind::Count && std::fabs(s.scale.x) > 1e-6f &&
           std::fabs(s.scale.y) > 1e-6f && std::fabs(s.scale.z) > 1e-6f;
}

bool StaticBatcher::Unchanged(MeshRenderer& r) {
    StaticBatchSlot& s = r.batchSlot_;
    if (r.mesh != s.mesh || !(r.material == s.material)) return false;
    const Transform& t = r.transform();
    const uint64_t stamp = t.worldChangeStamp();
    // An equal stamp spares the pose comparison for props that rest.
    if (stamp == s.stamp) return true;
    // The stamp also moves when a child is added to an ancestor: only a new pose counts.
    if (t.position() != s.position || t.rotation() != s.rotation || t.lossyScale() != s.scale) return false;
    // Storing the new stamp lets the next frame take the short way again.
    s.stamp = stamp;
    return true;
}

void StaticBatcher::Remember(MeshRenderer& r) {
    StaticBatchSlot& s = r.batchSlot_;
    const Transform& t = r.transform();
    s.stamp = t.worldChangeStamp();
    s.position = t.position();
    s.rotation = t.rotation();
    s.scale = t.lossyScale();
    s.mesh = r.mesh;
    s.material = r.material;
}

// Takes the first matching batch with room, else the lowest unused slot, else appends one. Room is
// tested just for existing batches, so a mesh larger than kMaxVertices still gets a batch of its
// own.
size_t StaticBatcher::BatchFor(const MeshRenderer& r, size_t vertices) {
    const StaticBatchSlot& s = r.batchSlot_;
    const bool twoSided = TwoSided(s.mesh);
    const auto cell = CellOf(s.position);
    size_t empty = batches_.size();
    for (size_t b = 0; b < batches_.size(); ++b) {
        const StaticBatch& batch = batches_[b];
        // Both tests are needed: the count dates from the last merge, while the list shows a
        // joiner placed in the slot earlier this frame.
        const bool unused = batch.members == 0 && members_[b].empty();
        if (unused) {
            empty = std::min(empty, b);
        } else if (batch.shading == s.material.shading && batch.twoSided == twoSided && batch.cell == cell &&
                   load_[b] + vertices <= kMaxVertices) {
            return b;
        }
    }
    if (empty == batches_.size()) {
        batches_.emplace_back();
        members_.emplace_back();
        dirty_.push_back(0);
        load_.push_back(0);
    }
    StaticBatch& batch = batches_[empty];
    batch.shading = s.material.shading;
    batch.twoSided = twoSided;
    batch.cell = cell;
    return empty;
}

void StaticBatcher::Merge(size_t b) {
    StaticBatch& batch = batches_[b];
    MeshData& mesh = batch.mesh;
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.vertices.reserve(load_[b]);
    for (const MeshRenderer* r : members_[b]) {
        const StaticBatchSlot& s = r->batchSlot_;
        // The material colour goes into the vertices: the batch draws white.
        mesh.Append(GetMesh(s.mesh), Matrix4::TRS(s.position, s.rotation, s.scale), s.scale,
                    s.material.color);
    }
    // The next Update compares this count with the live members to notice those that went away.
    batch.members = int(members_[b].size());
    batch.version = NextVersion();
    ++merges_;
    // An emptied batch returns early with radius 0 and a new version, and its slot can be reused.
    batch.radius = 0;
    if (mesh.vertices.empty()) return;
    // The sphere sits at the middle of the bounding box and reaches to the farthest vertex, so it
    // encloses the whole mesh.
    batch.centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    for (const MeshVertex& v : mesh.vertices)
        batch.radius = std::max(batch.radius, Vector3::Distance(v.position, batch.centre));
}

}  // namespace sq

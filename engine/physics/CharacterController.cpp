#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/World.h"

namespace sq {

namespace {

enum class Pass { Up, Side, Down };

// Moves the capsule's centre through one pass in steps of at most half its radius, pushing it
// out of every solid it enters: what stays of the motion is the part along the surfaces.
struct Solver {
    Solver(const CharacterController& cc, const geom::Shape& shape, physics::World& w)
        : self(&cc),
          world(w),
          obstacles(w.moveScratch),
          layer(cc.gameObject().layer),
          radius(shape.radius),
          half((shape.b.y - shape.a.y) * 0.5f),
          cosSlope(std::cos(cc.slopeLimit() * Mathf::Deg2Rad)),
          startBottom(shape.a.y - shape.radius),
          stepOffset(cc.stepOffset()) {}

    const CharacterController* self;
    physics::World& world;
    std::vector<geom::Shape>& obstacles;  // the solid shapes near the current pass
    int layer;
    float radius, half;  // capsule radius and half its segment
    float cosSlope;
    float startBottom, stepOffset;  // lowest point of the capsule when the move began
    CollisionFlags flags = CollisionFlags::None;

    Vector3 Bottom(Vector3 c) const { return c - Vector3{0, half, 0}; }
    Vector3 Top(Vector3 c) const { return c + Vector3{0, half, 0}; }
    geom::Aabb Box(Vector3 c) const { return geom::Shape::Capsule(Bottom(c), Top(c), radius).bounds(); }

    void Gather(const geom::Aabb& box) {
        obstacles.clear();
        world.QueryAll(box, [&](const physics::Entry& e) {
            if (e.trigger || e.collider == self || e.mover == self) return;
            if (world.LayersCollide(layer, e.layer)) obstacles.push_back(e.shape);
        });
    }

    void Run(Vector3& c, Vector3 delta, Pass pass) {
        float len = delta.magnitude();
        if (len <= 0) return;
        Gather(Box(c).Merged(Box(c + delta)).Expanded(0.1f));
        int n = std::clamp(static_cast<int>(std::ceil(len / std::max(radius * 0.5f, 0.01f))), 1, 256);
        Vector3 step = delta / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            c += step;
            Resolve(c, pass);
        }
    }

    void Resolve(Vector3& c, Pass pass) {
        for (int iteration = 0; iteration < 4; ++iteration) {
            bool pushed = false;
            for (const geom::Shape& s : obstacles) {
                geom::Push p;
                if (!geom::Penetration(Bottom(c), Top(c), radius, s, p) || p.depth < 1e-6f) continue;
                Note(p.normal);
                c += PushFor(p, pass);
                pushed = true;
            }
            if (!pushed) return;
        }
    }

    Vector3 PushFor(const geom::Push& p, Pass pass) const {
        Vector3 n = p.normal;
        if (pass == Pass::Up || n.y <= 0.1f) return n * p.depth;  // sides and ceilings
        // Ground: walkable and no higher than a step above where the move began.
        bool ground = p.surfaceUp >= cosSlope && p.point.y <= startBottom + stepOffset + 1e-4f;
        // Landing on ground: straight up, so the capsule neither creeps down slopes nor slips
        // off the edge of a ledge it steps onto.
        if (pass == Pass::Down && ground) return {0, p.depth / n.y, 0};
        if (pass == Pass::Side && ground) return n * p.depth;  // up a ramp
        // Too steep or too high to stand on: a wall, pushing sideways only.
        Vector3 h{n.x, 0, n.z};
        float len = h.magnitude();
        if (len < 1e-3f) return n * p.depth;
        return h / len * std::min(p.depth / len, p.depth * 4);
    }

    void Note(Vector3 n) {
        if (n.y > 0.1f)
            flags = flags | CollisionFlags::Below;
        else if (n.y < -0.1f)
            flags = flags | CollisionFlags::Above;
        else
            flags = flags | CollisionFlags::Sides;
    }

    // Ground within `skin` below counts as touched.
    void ProbeGround(Vector3 c, float skin) {
        Gather(Box(c).Expanded(skin));
        for (const geom::Shape& s : obstacles) {
            geom::Push p;
            if (geom::Penetration(Bottom(c), Top(c), radius + skin, s, p) && p.normal.y > 0.1f) {
                flags = flags | CollisionFlags::Below;
                return;
            }
        }
    }
};

}  // namespace

geom::Shape CharacterController::WorldShape() const {
    Pose p = WorldPose(Vector3::zero());
    Vector3 s = p.scale;
    float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
    float h = std::max(height_ * std::fabs(s.y), 2 * r);
    Vector3 c = p.point + Vector3::Scale(s, center());
    Vector3 half{0, h * 0.5f - r, 0};
    return geom::Shape::Capsule(c - half, c + half, r);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled() || !awoken()) return CollisionFlags::None;
    if (motion.magnitude() < minMoveDistance_) return CollisionFlags::None;
    physics::World& world = physics::World::Get();
    world.EnsureSynced();

    Transform& t = transform();
    Vector3 offset = Vector3::Scale(t.lossyScale(), center());
    geom::Shape shape = WorldShape();
    Solver s(*this, shape, world);
    const Vector3 start = shape.center();
    Vector3 c = start;

    Vector3 side{motion.x, 0, motion.z};
    float up = std::max(0.0f, motion.y), down = std::max(0.0f, -motion.y);
    float lift = isGrounded() && side.sqrMagnitude() > 0 ? stepOffset_ : 0.0f;
    s.Run(c, {0, up + lift, 0}, Pass::Up);
    float lifted = std::clamp(c.y - start.y - up, 0.0f, lift);
    s.Run(c, side, Pass::Side);
    s.Run(c, {0, -(down + lifted), 0}, Pass::Down);
    if (motion == Vector3::zero()) {  // still: only get out of anything that moved into it
        s.Gather(s.Box(c).Expanded(0.1f));
        s.Resolve(c, Pass::Down);
    }
    if (!Any(s.flags & CollisionFlags::Below) && motion.y <= 0 && skinWidth_ > 0)
        s.ProbeGround(c, skinWidth_);

    t.SetPosition(c - offset);
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (c - start) / dt : Vector3::zero();
    collisionFlags_ = s.flags;
    return s.flags;
}

void CharacterController::VisitFields(FieldVisitor& v) {
    Vector3 c = center();
    v("center", c);
    v("radius", radius_);
    v("height", height_);
    v("slopeLimit", slopeLimit_);
    v("stepOffset", stepOffset_);
    v("skinWidth", skinWidth_);
    v("minMoveDistance", minMoveDistance_);
    if (v.IsReading()) SetCenter(c);
}

}  // namespace sq

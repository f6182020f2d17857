/*
 * Runs the physics step and answers ray and sphere queries, working on the single World instance
 * that holds the settings, the collider entries and the remembered contacts. Install hooks
 * Simulate into the frame; a step integrates the bodies, syncs the entries, finds pairs and
 * delivers events, in that order. Queries first make sure the entries are synced, then filter them
 * by layer mask and trigger setting. The ray overloads all end in Cast, whose callback decides
 * between keeping the nearest hit and collecting every one.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/World.h"

namespace sq {

using physics::Entry;
using physics::World;

namespace {

constexpr float kMaxStep = 0.1f;  // a long frame (a hitch, a debugger stop) is not simulated whole

// Collide and Ignore override the global setting; only UseGlobal reads it.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && World::Get().queriesHitTriggers);
}

// A layer outside 0 to 31 has no bit and passes every mask. The range test comes first so that the
// shift never gets such a count.
bool InMask(int layerMask, int layer) {
    return layer < 0 || layer > 31 || (layerMask & (1 << layer)) != 0;
}

// Equal distances go to the older collider, so the result does not depend on the order of the
// entries. Both colliders are dereferenced unchecked, so the hits must refer to live ones.
bool Before(const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider.Get()->creationIndex() < y.collider.Get()->creationIndex();
}

// Calls `hit` for every collider the ray hits within maxDistance, which `hit` may shorten.
template <class F>
void Cast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q,
          F&& hit) {
    float len = direction.magnitude();
    // The negated comparison also turns away a NaN distance. A direction this short cannot be
    // normalised reliably and hits nothing.
    if (len < 1e-12f || !(maxDistance > 0)) return;
    Vector3 dir = direction / len;
    World& w = World::Get();
    w.EnsureSynced();
    bool triggers = HitsTriggers(q);
    float limit = maxDistance;
    auto test = [&](const Entry& e) {
        if (!InMask(layerMask, e.layer) || (e.trigger && !triggers)) return;
        float enter, t;
        Vector3 n;
        // The box test is the cheap one and runs first. Both tests use the current limit, so once
        // a hit has shortened it, farther entries drop out early.
        if (!e.box.RayEnter(origin, dir, limit, enter) || !geom::Raycast(e.shape, origin, dir, limit, t, n))
            return;
        hit(RaycastHit{origin + dir * t, n, t, Ref<Collider>(e.collider)}, limit);
    };
    for (const Entry& e : w.sorted)
        test(e);
    for (const Entry& e : w.large)
        test(e);
    // Controllers have no stored entry, so one is made from their present transform for each cast.
    for (Collider* c : w.controllers)
        test(w.MakeEntry(c));
}

}  // namespace

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Vector3 Physics::gravity() {
    return World::Get().gravity;
}
void Physics::SetGravity(Vector3 g) {
    World::Get().gravity = g;
}
bool Physics::queriesHitTriggers() {
    return World::Get().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    World::Get().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("Physics::IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(a) +
                        " and " + std::to_string(b));
        return;
    }
    World& w = World::Get();
    if (ignore) {
        // Both directions are stored so that LayersCollide can look at one side only: ignoring 3
        // and 5 sets bit 5 of entry 3 and bit 3 of entry 5. The masks are read when pairs are
        // tested, so a reported pair that becomes ignored gets its end at the next step.
        w.ignoreLayers[a] |= 1u << b;
        w.ignoreLayers[b] |= 1u << a;
    } else {
        w.ignoreLayers[a] &= ~(1u << b);
        w.ignoreLayers[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !World::Get().LayersCollide(a, b);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    bool any = false;
    Cast(origin, direction, maxDistance, layerMask, triggers, [&](const RaycastHit& h, float& limit) {
        // The first hit is taken without comparing, since `hit` still holds whatever the caller
        // passed in. On a miss it stays untouched.
        if (any && !Before(h, hit)) return;
        hit = h;
        any = true;
        limit = std::nextafter(h.distance, kInfinity);  // an equal distance may still win by age
    });
    return any;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    RaycastAll(origin, direction, out, maxDistance, layerMask, triggers);
    return out;
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                        int layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    Cast(origin, direction, maxDistance, layerMask, triggers,
         [&](const RaycastHit& h, float&) { out.push_back(h); });
    std::sort(out.begin(), out.end(), Before);
    return static_cast<int>(out.size());
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    World& w = World::Get();
    w.EnsureSynced();
    bool hitTriggers = HitsTriggers(triggers);
    // A negative radius counts as 0, which makes the probe a point.
    geom::Shape probe = geom::Shape::Sphere(position, std::max(0.0f, radius));
    w.QueryAll(probe.bounds(), [&](const Entry& e) {
        if (!InMask(layerMask, e.layer) || (e.trigger && !hitTriggers)) return;
        if (geom::Overlap(probe, e.shape)) out.push_back(e.collider);
    });
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->creationIndex() < y->creationIndex(); });
    return out;
}

void Physics::Install() {
    World& w = World::Get();
    // AddCollider and AddBody call this at each registration, so a live hook is kept; a second one
    // would step twice per frame.
    if (w.stepHook.Connected()) return;
    w.stepHook = Engine::OnPhase(FramePhase::Physics, [] {
        if (Time::deltaTime() > 0) Simulate(Time::deltaTime());
    });
}

void Physics::Simulate(float deltaTime) {
    World& w = World::Get();
    if (w.stepping) {
        Debug::LogError(
            "Physics::Simulate called from a contact listener; the step already running was not "
            "repeated. Move the call out of OnTriggerEnter/OnTriggerExit.");
        return;
    }
    w.stepping = true;
    if (deltaTime > 0) {
        // Bodies collide against the stored entries, so these must be current before anything
        // moves. A frame of 0.25 s then moves the bodies by only 0.1 s.
        w.EnsureSynced();
        w.IntegrateBodies(std::min(deltaTime, kMaxStep));
    }
    // Done for a zero step too. Sync has to follow the integration so that pairs are found at the
    // new poses, and FindPairs fills the lists that Deliver reads.
    w.Sync();
    w.FindPairs();
    w.Deliver();
    w.stepping = false;
}

void Physics::SyncTransforms() {
    World::Get().Sync();
}

void Physics::ResetState() {
    World& w = World::Get();
    w.gravity = {0, -9.81f, 0};
    w.queriesHitTriggers = true;
    std::fill(std::begin(w.ignoreLayers), std::end(w.ignoreLayers), 0u);
    w.pairs.clear();
    w.dirty = true;
}

void RegisterPhysicsTypes() {
    // An engine reset leaves no contact pairs or settings of the last run behind.
    static Connection reset = Engine::OnReset([] { Physics::ResetState(); });
    (void)reset;
    Collider::StaticType();
    BoxCollider::StaticType();
    SphereCollider::StaticType();
    CapsuleCollider::StaticType();
    CharacterController::StaticType();
    Rigidbody::StaticType();
}

}  // namespace sq

#pragma once
// The physics module: one step per frame in FramePhase::Physics (skipped while the scaled
// delta time is 0), scene queries, and the contact events of trigger zones.
//
// Contacts. A pair of colliders is watched when exactly one of them is a trigger, at least one
// moves with an enabled Rigidbody or CharacterController (on its own object or the nearest
// parent that has one), they do not move with the same one, and their layers collide. So
// zones (static triggers) see the diver's controller and flying pieces, a trigger on the diver
// sees solid objects, and two triggers never report each other. At each step:
//   - a watched pair found overlapping that was not before reports begin (it started to
//     overlap by motion, or a side was enabled or activated since the last step);
//   - a pair that overlapped and no longer does (or no longer qualifies) reports end;
//   - disabling, deactivating or destroying either side reports nothing: its pairs are
//     forgotten at once, so turning it back on while overlapping reports begin again.
// Events go to OnTriggerEnter/OnTriggerExit(other) of every component on each side's object
// (disabled components included), ends before begins, in collider creation order. A listener
// may destroy or disable anything: events of the sides it removed are dropped.
//
// Synchronisation. Each step reads every collider's transform. Queries (raycasts, overlaps,
// controller moves) see collider positions as of the last step or SyncTransforms(); colliders
// added, removed or reshaped since, and character controllers, are always seen as they are.
#include <limits>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace sq {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries hit triggers when they ask for QueryTriggerInteraction::UseGlobal.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Colliders on these two layers neither block nor report each other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The nearest collider hit within maxDistance (direction need not be unit length).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `out` (cleared first; its capacity is kept, so a caller that keeps it
    // allocates nothing per frame); returns how many.
    static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out,
                          float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Hooks the step into the frame; calling it again changes nothing. The first collider or
    // body that registers installs it too.
    static void Install();
    // One step of `deltaTime` seconds (bodies move at most 0.1 s of it), then contacts are found
    // and reported. A listener that calls it is refused with an error.
    static void Simulate(float deltaTime);
    // Reads every collider's transform now, for queries made before the next step.
    static void SyncTransforms();
    // Settings back to their defaults and every remembered contact forgotten (tests; call
    // after Engine::Reset, which unregisters every collider as it destroys them).
    static void ResetState();
};

// Makes the physics component types known by name to content.
void RegisterPhysicsTypes();

}  // namespace sq

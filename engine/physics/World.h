#pragma once
// The physics module's state (internal): the registry of colliders and bodies, the synced view
// the queries and the step read, the remembered contact pairs and the settings.
// Registry entries are raw pointers: a collider or body leaves the registry in OnDisable and,
// at the latest, in its destructor, so they never dangle. The synced view is rebuilt before
// use whenever the registry changed (`dirty`), so it never holds a collider that left.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Geometry.h"

namespace sq {
class Collider;
class Component;
class GameObject;
class Rigidbody;
}  // namespace sq

namespace sq::physics {

enum class MoverKind : uint8_t { None, Body, Controller };

// A collider as the last sync saw it.
struct Entry {
    Collider* collider = nullptr;
    Component* mover = nullptr;  // the Rigidbody or CharacterController it moves with; null: static
    MoverKind moverKind = MoverKind::None;
    geom::Shape shape;
    geom::Aabb box;
    uint64_t key = 0;    // creation index: orders pairs, events and results
    uint64_t stamp = 0;  // the transform's world change stamp when shape and box were made
    int layer = 0;
    bool trigger = false;
};

struct Pair {
    Ref<Collider> a, b;
    uint64_t ka = 0, kb = 0;  // ka < kb
    bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
};

struct World {
    static World& Get();

    // Registry.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    struct MoverSlot {
        const GameObject* object;
        Component* mover;
        MoverKind kind;
    };
    std::vector<MoverSlot> movers;  // sorted by object
    bool dirty = true;

    // Synced view: ordinary colliders sorted by their box's lowest x, the much wider ones apart,
    // so a box query is a binary search plus a short walk. Controllers are read fresh.
    std::vector<Entry> sorted;
    std::vector<Entry> large;
    float maxWidth = 0;
    std::vector<Collider*> controllers;
    std::vector<const Entry*> attached;  // entries that move with a body

    // Contacts.
    std::vector<Pair> pairs, found, ends, begins;
    std::vector<Ref<Component>> listeners;
    std::vector<Entry> controllerEntries;
    std::vector<geom::Shape> moveScratch;  // a controller move's obstacles (moves do not nest)
    bool stepping = false;

    // Settings.
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    uint32_t ignoreLayers[32] = {};
    Connection stepHook;

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);

    void EnsureSynced() {
        if (dirty) Sync();
    }
    void Sync();
    // A collider as it is now.
    Entry MakeEntry(Collider* c) const;
    void Update(Entry& e) const;
    bool LayersCollide(int a, int b) const;

    // Synced entries (controllers excluded) whose box overlaps `q`.
    template <class F>
    void Query(const geom::Aabb& q, F&& f) const {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), q.min.x - maxWidth,
                                   [](const Entry& e, float x) { return e.box.min.x < x; });
        for (; it != sorted.end() && it->box.min.x <= q.max.x; ++it)
            if (it->box.Overlaps(q)) f(*it);
        for (const Entry& e : large)
            if (e.box.Overlaps(q)) f(e);
    }
    // Query() plus the controllers, read now.
    template <class F>
    void QueryAll(const geom::Aabb& q, F&& f) const {
        Query(q, f);
        for (Collider* c : controllers) {
            Entry e = MakeEntry(c);
            if (e.box.Overlaps(q)) f(e);
        }
    }

    void IntegrateBodies(float dt);
    void FindPairs();
    void Deliver();

private:
    void Rebuild();
    void Refresh();
    void AddMover(const GameObject* object, Component* mover, MoverKind kind);
    void RemoveMover(Component* mover);
    void Forget(const Collider* c);
    void Notify(Collider& self, const Ref<Collider>& other, bool begin);
};

}  // namespace sq::physics

/*
 * Keeps the registered colliders and bodies and turns them into entries, contact pairs and trigger
 * events. In a step, Sync brings the entries up to date, FindPairs compares the overlaps it finds
 * with the pairs of the step before, and Deliver tells the listeners what ended and began.
 * Registering or removing a collider or body sets `dirty`, which makes the next Sync rebuild the
 * entries. Controllers stay out of the stored entries and get new ones in each FindPairs.
 */
#include "engine/physics/World.h"

#include <exception>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace sq::physics {

World& World::Get() {
    static World* w = new World();  // colliders destroyed by static destructors still unregister
    return *w;
}

void World::AddCollider(Collider* c) {
    // The index is the collider's place in `colliders` and also marks it as registered, so adding
    // it twice does nothing.
    if (c->registryIndex_ >= 0) return;
    c->registryIndex_ = static_cast<int>(colliders.size());
    colliders.push_back(c);
    if (c->isController_) AddMover(&c->gameObject(), c, MoverKind::Controller);
    dirty = true;
    Physics::Install();
}

void World::RemoveCollider(Collider* c) {
    int i = c->registryIndex_;
    if (i < 0) return;
    // The last collider fills the gap, so its index changes. The index of `c` is cleared only
    // afterwards, as `c` may itself be the last one.
    colliders[i] = colliders.back();
    colliders[i]->registryIndex_ = i;
    colliders.pop_back();
    c->registryIndex_ = -1;
    if (c->isController_) RemoveMover(c);
    Forget(c);
    dirty = true;
}

void World::AddBody(Rigidbody* b) {
    if (b->registryIndex_ >= 0) return;
    b->registryIndex_ = static_cast<int>(bodies.size());
    bodies.push_back(b);
    AddMover(&b->gameObject(), b, MoverKind::Body);
    dirty = true;
    Physics::Install();
}

void World::RemoveBody(Rigidbody* b) {
    int i = b->registryIndex_;
    if (i < 0) return;
    bodies[i] = bodies.back();
    bodies[i]->registryIndex_ = i;
    bodies.pop_back();
    b->registryIndex_ = -1;
    RemoveMover(b);
    dirty = true;
}

void World::AddMover(const GameObject* object, Component* mover, MoverKind kind) {
    auto it = std::lower_bound(movers.begin(), movers.end(), object,
                               [](const MoverSlot& s, const GameObject* o) { return s.object < o; });
    if (it != movers.end() && it->object == object) return;  // one mover per object: the first
    movers.insert(it, {object, mover, kind});
}

// The caller has already taken the mover out of its own list. Bodies are tried before controllers,
// and if another mover holds the object's slot, AddMover leaves it there.
void World::RemoveMover(Component* mover) {
    std::erase_if(movers, [mover](const MoverSlot& s) { return s.mover == mover; });
    // A second mover on the same object takes over.
    const GameObject* object = &mover->gameObject();
    for (Rigidbody* b : bodies)
        if (b != mover && &b->gameObject() == object) AddMover(object, b, MoverKind::Body);
    for (Collider* c : colliders)
        if (c != mover && c->isController_ && &c->gameObject() == object)
            AddMover(object, c, MoverKind::Controller);
}

// Erasing keeps the remaining pairs in order, which the merge in FindPairs and the search in
// Deliver need. No end is reported for the dropped ones.
void World::Forget(const Collider* c) {
    uint64_t k = c->creationIndex();
    std::erase_if(pairs, [k](const Pair& p) { return p.ka == k || p.kb == k; });
}

bool World::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (ignoreLayers[a] & (1u << b)) == 0;
}

Entry World::MakeEntry(Collider* c) const {
    Entry e;
    e.collider = c;
    Update(e);
    return e;
}

void World::Update(Entry& e) const {
    Collider* c = e.collider;
    e.stamp = c->transform().worldChangeStamp();
    e.shape = c->WorldShape();
    e.box = e.shape.bounds();
    e.key = c->creationIndex();
    e.layer = c->gameObject().layer;
    e.trigger = c->isTrigger() && !c->isController_;
    e.mover = nullptr;
    e.moverKind = MoverKind::None;
    if (movers.empty()) return;
    const GameObject* lo = movers.front().object;
    const GameObject* hi = movers.back().object;
    for (const Transform* t = &c->transform(); t; t = t->parent()) {
        const GameObject* o = &t->gameObject();
        // Movers are sorted by object address, so an object outside their range cannot have one
        // and needs no search.
        if (o < lo || o > hi) continue;
        auto it = std::lower_bound(movers.begin(), movers.end(), o,
                                   [](const MoverSlot& s, const GameObject* x) { return s.object < x; });
        if (it != movers.end() && it->object == o) {
            e.mover = it->mover;
            e.moverKind = it->kind;
            return;
        }
    }
}

void World::Sync() {
    if (dirty || sorted.size() + large.size() + controllers.size() != colliders.size())
        Rebuild();
    else
        Refresh();
    maxWidth = 0;
    for (const Entry& e : sorted)
        maxWidth = std::max(maxWidth, e.box.max.x - e.box.min.x);
    // These pointers lead into `sorted` and `large`, so they are collected after the sorting, and
    // a later change to either vector makes them stale.
    attached.clear();
    for (const Entry& e : sorted)
        if (e.mover) attached.push_back(&e);
    for (const Entry& e : large)
        if (e.mover) attached.push_back(&e);
    dirty = false;
}

void World::Rebuild() {
    sorted.clear();
    large.clear();
    controllers.clear();
    float totalWidth = 0;
    for (Collider* c : colliders) {
        if (c->isController_) {
            controllers.push_back(c);
            continue;
        }
        sorted.push_back(MakeEntry(c));
        totalWidth += sorted.back().box.max.x - sorted.back().box.min.x;
    }
    // Colliders far wider than the rest (ground, sea floor) would make every query walk far.
    if (!sorted.empty()) {
        // Nine boxes 1 wide and one 100 wide average 10.9, so the limit is about 87 and the wide
        // one goes to `large`. With eight colliders or fewer none can pass it, since no width
        // exceeds the total.
        float limit = 8.0f * totalWidth / static_cast<float>(sorted.size()) + 1e-4f;
        auto wide = [limit](const Entry& e) { return e.box.max.x - e.box.min.x > limit; };
        std::copy_if(sorted.begin(), sorted.end(), std::back_inserter(large), wide);
        std::erase_if(sorted, wide);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& x, const Entry& y) { return x.box.min.x < y.box.min.x; });
}

// Same colliders as last time: new poses for those whose transform (or an ancestor) changed
// since, and an insertion sort, which is linear when only a few moved past each other. The
// layer is a plain field, so it is read again for every collider.
void World::Refresh() {
    auto refresh = [this](Entry& e) {
        if (e.collider->transform().worldChangeStamp() != e.stamp)
            Update(e);
        else
            e.layer = e.collider->gameObject().layer;
    };
    for (Entry& e : sorted)
        refresh(e);
    for (Entry& e : large)
        refresh(e);
    for (size_t i = 1; i < sorted.size(); ++i) {
        // An entry already in order is skipped without being copied.
        if (!(sorted[i].box.min.x < sorted[i - 1].box.min.x)) continue;
        Entry moving = sorted[i];
        size_t j = i;
        for (; j > 0 && moving.box.min.x < sorted[j - 1].box.min.x; --j)
            sorted[j] = sorted[j - 1];
        sorted[j] = moving;
    }
}

// Moves transforms only; the entries need a Sync afterwards before FindPairs can see the new
// poses.
void World::IntegrateBodies(float dt) {
    for (Rigidbody* b : bodies)
        if (!b->isKinematic()) b->Integrate(dt);
}

void World::FindPairs() {
    found.clear();
    auto consider = [this](const Entry& x, const Entry& y) {
        // Exactly one side must be a trigger. Equal movers include two null ones, so two static
        // colliders never pair.
        if (x.trigger == y.trigger || x.mover == y.mover) return;
        if (!LayersCollide(x.layer, y.layer)) return;
        if (!x.box.Overlaps(y.box) || !geom::Overlap(x.shape, y.shape)) return;
        // The older collider goes first, so a pair looks the same whichever side found it.
        if (x.key < y.key)
            found.push_back({x.collider, y.collider, x.key, y.key});
        else
            found.push_back({y.collider, x.collider, y.key, x.key});
    };
    for (const Entry* e : attached)
        Query(e->box, [&](const Entry& o) {
            // When both have movers, each one's query can find the other: of keys 4 and 9, only
            // the query of 4 records the pair. A static collider runs no query of its own, so it
            // is accepted at once. The entry itself has an equal key and drops out.
            if (!o.mover || o.key > e->key) consider(*e, o);  // two movers: once, from the older
        });
    std::vector<Entry>& fresh = controllerEntries;
    fresh.clear();
    for (Collider* c : controllers)
        fresh.push_back(MakeEntry(c));
    for (size_t i = 0; i < fresh.size(); ++i) {
        Query(fresh[i].box, [&](const Entry& o) { consider(fresh[i], o); });
        for (size_t j = i + 1; j < fresh.size(); ++j)
            consider(fresh[i], fresh[j]);
    }
    std::sort(found.begin(), found.end());

    ends.clear();
    begins.clear();
    size_t i = 0, j = 0;
    // Both lists are sorted, so one walk separates them: old pairs P, Q and found pairs Q, R give
    // an end for P, a begin for R and nothing for Q.
    while (i < pairs.size() || j < found.size()) {
        if (j == found.size() || (i < pairs.size() && pairs[i] < found[j]))
            ends.push_back(pairs[i++]);
        else if (i == pairs.size() || found[j] < pairs[i])
            begins.push_back(found[j++]);
        else
            ++i, ++j;
    }
    // From here on `pairs` is the current set, which Deliver searches.
    pairs.swap(found);
}

void World::Deliver() {
    // A listener may have destroyed the collider, leaving the reference empty, or unregistered it,
    // leaving its index at -1.
    auto registered = [](const Ref<Collider>& r) {
        Collider* c = r.Get();
        return c && c->registryIndex_ >= 0;
    };
    auto bothRegistered = [&](const Pair& p) { return registered(p.a) && registered(p.b); };
    // A collider that a listener turned off and on again is registered, but its pairs were
    // forgotten. Its begin is dropped here, and the next step reports it if the two still overlap.
    auto stillPaired = [&](const Pair& p) {
        return bothRegistered(p) && std::binary_search(pairs.begin(), pairs.end(), p);
    };
    auto deliver = [this](const Pair& p, bool begin, auto&& valid) {
        if (!valid(p)) return;
        Notify(*p.a.Get(), p.b, begin);
        // Checked again because listeners on the first side may have removed either collider.
        if (!valid(p)) return;
        Notify(*p.b.Get(), p.a, begin);
    };
    // Only a step fills these, and steps do not nest, so listeners cannot change them.
    for (const Pair& p : ends)
        deliver(p, false, bothRegistered);
    for (const Pair& p : begins)
        deliver(p, true, stillPaired);
}

void World::Notify(Collider& self, const Ref<Collider>& other, bool begin) {
    // The components are copied as references first, since a callback may add or remove some.
    // `self` is not touched after this, as a listener may destroy it.
    listeners.clear();
    for (auto& c : self.gameObject().components())
        listeners.emplace_back(c.get());
    for (auto& r : listeners) {
        Collider* o = other.Get();
        if (!o) return;
        Component* c = r.Get();
        if (!c || c->markedForDestroy()) continue;
        const char* hook = begin ? "OnTriggerEnter" : "OnTriggerExit";
        // Exceptions are caught per listener, so one that throws neither keeps the event from the
        // others nor leaves Simulate with `stepping` set.
        try {
            if (begin)
                c->OnTriggerEnter(*o);
            else
                c->OnTriggerExit(*o);
        } catch (const std::exception& e) {
            Debug::LogException(std::string(hook) + " of " + c->GetType().shortName + " on '" +
                                c->gameObject().name() + "' threw: " + e.what());
        } catch (...) {
            Debug::LogException(std::string(hook) + " of " + c->GetType().shortName + " on '" +
                                c->gameObject().name() + "' threw an unknown exception");
        }
    }
}

}  // namespace sq::physics

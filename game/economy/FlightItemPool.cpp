/*
 * Reuses flight objects through two lists. Shelves hold the parked copies of each template, and
 * loans remember which template a handed-out object was made from. Take unparks a copy or builds
 * one and records the loan; Give uses that loan to find the right shelf. Prepare fills a shelf in
 * advance without any loan.
 */
#include "game/economy/FlightItemPool.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"

namespace Game {

namespace {

// Parked objects can disappear with their scene, so entries may be stale and readers check each
// one.
struct Shelf {
    sq::Ref<const sq::Template> prefab;
    std::vector<sq::Ref<sq::GameObject>> parked;
};
struct Loan {
    sq::Ref<sq::GameObject> object;
    sq::Ref<const sq::Template> prefab;
};
struct Pool {
    std::vector<Shelf> shelves;
    std::vector<Loan> lent;
};
Pool& P() {
    static Pool* p = [] {
        auto* pool = new Pool();  // objects parked in it may outlive static destruction
        pool->lent.reserve(128);  // busy moments lend this many without growing the list
        return pool;
    }();
    return *p;
}

// `prefab` must not be null, as null would match a shelf whose template is gone. The result points
// into the vector, so a later call that adds a shelf can invalidate it.
Shelf* ShelfOf(const sq::Template* prefab, bool add) {
    Pool& p = P();
    for (Shelf& s : p.shelves)
        if (s.prefab.Get() == prefab) return &s;
    if (!add) return nullptr;
    // Shelves of templates that are gone are taken for new ones.
    for (Shelf& s : p.shelves)
        if (!s.prefab) {
            s.prefab = sq::Ref<const sq::Template>(prefab);
            // Copies of the former template must not be handed out as copies of the new one.
            s.parked.clear();
            return &s;
        }
    p.shelves.push_back({sq::Ref<const sq::Template>(prefab), {}});
    return &p.shelves.back();
}

// A parked copy of `prefab` in `scene`, still inactive; none when there is no live one.
sq::GameObject* Unpark(const sq::Template* prefab, sq::Scene* scene) {
    Shelf* shelf = ShelfOf(prefab, false);
    if (!shelf) return nullptr;
    auto& parked = shelf->parked;
    // Walks backwards so that erasing an entry does not shift those still to be visited. Stale
    // entries are dropped on the way, and copies in other scenes stay.
    for (size_t i = parked.size(); i-- > 0;) {
        sq::GameObject* go = parked[i].Get();
        if (go && go->scene() != scene) continue;  // it goes with its own scene
        parked.erase(parked.begin() + static_cast<std::ptrdiff_t>(i));
        if (go) return go;
    }
    return nullptr;
}

sq::GameObject* Lend(sq::GameObject* go, const sq::Template* prefab) {
    // A failed instantiation passes through as null and leaves no loan.
    if (!go) return nullptr;
    auto& lent = P().lent;
    // Loans whose object went another way (a scene unloaded) are dropped before the list grows.
    if (lent.size() == lent.capacity()) std::erase_if(lent, [](const Loan& l) { return !l.object; });
    lent.push_back({sq::Ref<sq::GameObject>(go), sq::Ref<const sq::Template>(prefab)});
    return go;
}

}  // namespace

sq::GameObject* FlightItemPool::Take(const sq::Template* prefab, sq::Vector3 position) {
    if (!prefab) return nullptr;
    if (sq::GameObject* go = Unpark(prefab, sq::SceneManager::GetActiveScene())) {
        // Placed while still inactive, so it does not appear at the spot where its last flight
        // ended.
        go->transform().SetPositionAndRotation(position, sq::Quaternion::identity());
        go->SetActive(true);
        return Lend(go, prefab);
    }
    return Lend(sq::Resources::Instantiate(prefab, position, sq::Quaternion::identity()), prefab);
}

sq::GameObject* FlightItemPool::Take(const sq::Template* prefab, sq::Transform* parent) {
    if (!prefab) return nullptr;
    sq::Scene* scene = parent ? parent->gameObject().scene() : sq::SceneManager::GetActiveScene();
    if (sq::GameObject* go = Unpark(prefab, scene)) {
        go->transform().SetParent(parent, false);
        go->SetActive(true);
        return Lend(go, prefab);
    }
    return Lend(sq::Resources::Instantiate(prefab, parent), prefab);
}

// Call it once per Take: the first call removes the loan, so a second would find none and destroy
// the parked object.
void FlightItemPool::Give(sq::GameObject* object) {
    if (!object) return;
    auto& lent = P().lent;
    for (size_t i = 0; i < lent.size(); ++i) {
        if (lent[i].object.Get() != object) continue;
        const sq::Template* prefab = lent[i].prefab.Get();
        // The last loan fills the gap, as order does not matter: giving back a from [a, b, c]
        // leaves [c, b]. The template was read first because this overwrites it.
        lent[i] = lent.back();
        lent.pop_back();
        // Without a live template there is no shelf to return to, and an object already marked for
        // destruction cannot be reused; both go to Destroy below.
        if (!prefab || object->markedForDestroy()) break;
        object->SetActive(false);
        object->transform().SetParent(nullptr, false);
        object->RenewHandles();
        // Must follow RenewHandles, or the shelf's own Ref would go stale with the old ones.
        ShelfOf(prefab, true)->parked.emplace_back(object);
        return;
    }
    sq::Engine::Destroy(object);
}

void FlightItemPool::Prepare(const sq::Template* prefab, size_t count) {
    if (!prefab) return;
    sq::Scene* scene = sq::SceneManager::GetActiveScene();
    Shelf* shelf = ShelfOf(prefab, true);
    // Only live copies in the active scene count: with 15 there and a `count` of 20, five are
    // made.
    size_t parked = 0;
    for (const auto& r : shelf->parked)
        parked += r && r->scene() == scene ? 1 : 0;
    for (; parked < count; ++parked) {
        sq::GameObject* go = sq::Resources::Instantiate(prefab);
        if (!go) return;
        go->SetActive(false);
        shelf = ShelfOf(prefab, true);  // instantiating may have added shelves
        shelf->parked.emplace_back(go);
    }
}

// Counts across all scenes, unlike Prepare.
size_t FlightItemPool::Parked(const sq::Template* prefab) {
    const Shelf* shelf = ShelfOf(prefab, false);
    size_t n = 0;
    if (shelf)
        for (const auto& r : shelf->parked)
            n += r ? 1 : 0;
    return n;
}

}  // namespace Game

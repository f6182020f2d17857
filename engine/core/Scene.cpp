/*
 * Owns a scene's game objects in a vector where each object remembers its slot, so releasing one
 * needs no search. Adopt appends and records the slot; Release empties it and hands ownership
 * back. The gap closes at once, or, while any ReleaseBatch lives, when the outermost one ends,
 * through a shared depth counter and list of scenes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace sq {

namespace {
struct Batches {
    int depth = 0;
    std::vector<Ref<Scene>> holed;  // scenes with holes to close when the batch ends
};
Batches& B() {
    static Batches* b = new Batches();
    return *b;
}
}  // namespace

Scene::ReleaseBatch::ReleaseBatch() {
    ++B().depth;
}

Scene::ReleaseBatch::~ReleaseBatch() {
    Batches& b = B();
    if (--b.depth > 0) return;
    // Closing holes destroys nothing, so the list cannot change under the walk.
    for (auto& r : b.holed)
        if (Scene* s = r.Get()) s->CloseHoles();
    b.holed.clear();
}

Scene::Scene(std::string_view name, int buildIndex, bool persistent)
    : Object(name), buildIndex_(buildIndex), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& g : objects_)
        if (g && !g->transform().parent()) roots.push_back(g.get());
    return roots;
}

int Scene::rootCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                          [](auto& g) { return g && !g->transform().parent(); }));
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const size_t i = object->sceneSlot_;
    // An object that is not in its recorded slot is not this scene's, and gives null.
    if (i >= objects_.size() || objects_[i].get() != object) return nullptr;
    auto owned = std::move(objects_[i]);
    if (i + 1 == objects_.size()) {
        objects_.pop_back();
        // Trailing holes go too: releasing C from [A, null, C] leaves [A] and takes holes_ from 1
        // to 0.
        for (; !objects_.empty() && !objects_.back(); --holes_)
            objects_.pop_back();
        return owned;
    }
    ++holes_;
    if (B().depth == 0)
        CloseHoles();
    else if (holes_ == 1)
        B().holed.emplace_back(this);
    return owned;
}

void Scene::CloseHoles() {
    if (holes_ == 0) return;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->sceneSlot_ = i;
    holes_ = 0;
}

}  // namespace sq

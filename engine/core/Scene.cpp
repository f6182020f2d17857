#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sq {

Scene::Scene(std::string_view name, int buildIndex, bool persistent)
    : Object(name), buildIndex_(buildIndex), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& g : objects_)
        if (!g->transform().parent()) roots.push_back(g.get());
    return roots;
}

int Scene::rootCount() const {
    return static_cast<int>(
        std::count_if(objects_.begin(), objects_.end(), [](auto& g) { return !g->transform().parent(); }));
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

}  // namespace sq

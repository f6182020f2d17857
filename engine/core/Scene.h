#pragma once
// A loaded scene: the owner of its game objects. Scenes are made by SceneManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace sq {

class GameObject;

class Scene : public Object {
public:
    ~Scene() override;
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return isLoaded_; }
    bool isPersistent() const { return persistent_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;
    // Every object of the scene, in creation order. While the destroy queue is flushed (and
    // so in OnDisable/OnDestroy hooks) an entry may be null: a destroyed object's place,
    // closed when the flush ends. Skip null entries.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Objects released while a batch lives leave holes, closed once when the last batch ends:
    // destroying n objects is O(n), not n times a scan and a shift of the list.
    class ReleaseBatch {
    public:
        ReleaseBatch();
        ~ReleaseBatch();
        ReleaseBatch(const ReleaseBatch&) = delete;
        ReleaseBatch& operator=(const ReleaseBatch&) = delete;
    };

    // For the scene manager only.
    static std::unique_ptr<Scene> Make(std::string_view name, int buildIndex, bool persistent) {
        return std::unique_ptr<Scene>(new Scene(name, buildIndex, persistent));
    }
    void SetLoaded(bool loaded) { isLoaded_ = loaded; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    Scene(std::string_view name, int buildIndex, bool persistent);
    void Adopt(std::unique_ptr<GameObject> object);
    // By the object's stored place.
    std::unique_ptr<GameObject> Release(GameObject* object);
    void CloseHoles();

    int buildIndex_ = -1;
    bool isLoaded_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t holes_ = 0;
};

}  // namespace sq

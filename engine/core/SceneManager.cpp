/*
 * Keeps the loaded scenes, the active one and a queue of requested loads and unloads. Requests
 * only join the queue; ProcessPending takes them from the front and runs LoadNow or UnloadNow,
 * which change the scene list and fire the events, then finishes the caller's handle. CreateScene
 * and SetActiveScene act at once. All of it shares one State, and a default scene is made when a
 * caller needs one and none is loaded.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace sq {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (isDone_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
    progress_ = 1.0f;
    isDone_ = true;
    // isDone_ is already set, so a callback that subscribes again runs at once and does not grow
    // the list being walked.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks)
        cb(*this);
}

namespace {

struct PendingOp {
    enum Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    Ref<Scene> scene;                    // unload target
    bool started = false;
};

struct State {
    SceneManager::Provider provider;
    std::vector<std::string> buildScenes;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes in load order
    std::unique_ptr<Scene> persistent;
    // Points into scenes without owning; null once the last scene is unloaded.
    Scene* active = nullptr;
    std::deque<PendingOp> pending;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
    Event<Scene*, Scene*> activeChanged;
};

State& St() {
    // Never freed, so it stays usable during static destruction.
    static State* s = new State();
    return *s;
}

// Returns -1 for an unknown name. A repeated name gives its first index: in {A, B, A}, A is 0.
int BuildIndexOf(std::string_view name) {
    auto& b = St().buildScenes;
    auto it = std::find(b.begin(), b.end(), name);
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

void EnsureDefaultScene() {
    State& s = St();
    if (!s.persistent) s.persistent = Scene::Make("DontDestroyOnLoad", -1, true);
    if (s.scenes.empty()) {
        auto scene = Scene::Make("Untitled", -1, false);
        scene->SetLoaded(true);
        s.active = scene.get();
        s.scenes.push_back(std::move(scene));
    }
}

void UnloadNow(Scene* scene) {
    State& s = St();
    // The objects go first, while the scene is still listed and may still be the active one.
    Engine::DestroySceneObjects(scene);
    scene->SetLoaded(false);
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == scene; });
    if (it == s.scenes.end()) return;
    // Holding the scene here keeps the pointer valid for both events below; it is freed on return,
    // so handlers must not keep it.
    auto owned = std::move(*it);
    s.scenes.erase(it);
    if (s.active == scene) {
        Scene* old = s.active;
        // The oldest remaining scene takes over. When none remains no change is reported here; a
        // following load reports it with null as the old scene.
        s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
        if (s.active) s.activeChanged.Invoke(old, s.active);
    }
    s.unloaded.Invoke(scene);
}

bool LoadNow(const std::string& name, LoadSceneMode mode) {
    State& s = St();
    int index = BuildIndexOf(name);
    // Checked before anything is unloaded, so a bad name leaves the current scenes in place.
    if (index < 0) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it is not in the scene list; add it with "
                        "SceneManager::SetBuildScenes");
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        while (!s.scenes.empty())
            UnloadNow(s.scenes.back().get());
    }
    auto owned = Scene::Make(name, index, false);
    Scene* scene = owned.get();
    // The scene is listed, and active if it should be, before the provider fills it, so lookups
    // made during the fill find it.
    s.scenes.push_back(std::move(owned));
    Scene* old = s.active;
    if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
    {
        Engine::ConstructionScope scope;
        // Missing content is logged but does not fail the load: the scene stays, the events fire
        // and the result is true.
        if (!s.provider || !s.provider(name, *scene))
            Debug::LogError("Scene '" + name + "' has no content; it loads empty");
        scene->SetLoaded(true);
    }
    if (mode == LoadSceneMode::Single) Time::MarkLevelLoaded();
    s.loaded.Invoke(scene, mode);
    // An additive load beside an active scene leaves old equal to active, so only the loaded event
    // fires.
    if (old != s.active) s.activeChanged.Invoke(old, s.active);
    return true;
}

}  // namespace

void SceneManager::SetProvider(Provider provider) {
    St().provider = std::move(provider);
}
void SceneManager::SetBuildScenes(std::vector<std::string> names) {
    St().buildScenes = std::move(names);
}
const std::vector<std::string>& SceneManager::BuildScenes() {
    return St().buildScenes;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(St().buildScenes.size());
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // The name is not checked until the queue is processed, so an unknown one is logged then. The
    // null handle means the load does not wait a frame for activation.
    St().pending.push_back({PendingOp::Load, std::string(name), mode, nullptr, {}, false});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto& b = St().buildScenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded; the scene list has " + std::to_string(b.size()) + " scenes");
        return;
    }
    // The index becomes a name now, so changing the list before the load runs cannot redirect it
    // to another scene.
    LoadScene(b[buildIndex], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // Unlike LoadScene, a bad name is refused here, so the caller gets null and nothing is queued.
    if (BuildIndexOf(name) < 0) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it is not in the scene list");
        return nullptr;
    }
    St().pending.push_back({PendingOp::Load, std::string(name), mode, op, {}, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || scene->isPersistent() || !scene->isLoaded()) {
        Debug::LogError("UnloadSceneAsync: the scene is not a loaded scene");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // A Ref, because an earlier request in the queue, such as a single-mode load, may destroy the
    // scene first.
    St().pending.push_back(
        {PendingOp::Unload, scene->name(), LoadSceneMode::Additive, op, Ref<Scene>(scene), false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene* SceneManager::CreateScene(std::string_view name) {
    // With nothing loaded, CreateScene("Level") yields "Untitled" at index 0, still active, and
    // "Level" at index 1. The new scene is never activated here.
    EnsureDefaultScene();
    if (GetSceneByName(name)) {
        Debug::LogError("CreateScene: a scene named '" + std::string(name) + "' is already loaded");
        return nullptr;
    }
    auto owned = Scene::Make(name, -1, false);
    owned->SetLoaded(true);
    Scene* scene = owned.get();
    St().scenes.push_back(std::move(owned));
    return scene;
}

Scene* SceneManager::GetActiveScene() {
    EnsureDefaultScene();
    return St().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    State& s = St();
    if (!scene || !scene->isLoaded() || scene->isPersistent()) return false;
    // Choosing the scene already active succeeds without an event.
    if (s.active == scene) return true;
    Scene* old = s.active;
    s.active = scene;
    s.activeChanged.Invoke(old, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // Additive loads can repeat a name; the scene loaded first wins.
    for (auto& sc : St().scenes)
        if (sc->name() == name) return sc.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& v = St().scenes;
    return index >= 0 && index < static_cast<int>(v.size()) ? v[index].get() : nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(St().scenes.size());
}

Scene* SceneManager::PersistentScene() {
    EnsureDefaultScene();
    return St().persistent.get();
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    return St().loaded;
}
Event<Scene*>& SceneManager::sceneUnloaded() {
    return St().unloaded;
}
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() {
    return St().activeChanged;
}

void SceneManager::ProcessPending() {
    State& s = St();
    // Operations complete in request order; one waiting for activation holds back the rest.
    while (!s.pending.empty()) {
        PendingOp& p = s.pending.front();
        if (p.kind == PendingOp::Load && p.op) {
            // An asynchronous load needs two calls at least: the first sets 0.9 and returns, a
            // later one activates it. Unloads and synchronous loads run in the call that reaches
            // them.
            if (!p.started) {
                p.started = true;
                p.op->progress_ = 0.9f;
                return;  // the content is "read" this frame; activation comes next frame at the earliest
            }
            if (!p.op->allowSceneActivation) return;
        }
        // Taken off the queue before it runs, since hooks and handlers may queue more or clear the
        // queue. What they add is picked up by this same loop.
        PendingOp op = std::move(p);
        s.pending.pop_front();
        if (op.kind == PendingOp::Load) {
            LoadNow(op.name, op.mode);
        } else if (Scene* target = op.scene.Get()) {
            UnloadNow(target);
        }
        // Finishes even when the load failed or the unload target was already gone, so nobody
        // waits forever.
        if (op.op) op.op->Finish();
    }
}

void SceneManager::DestroyAll() {
    State& s = St();
    // Dropped requests are not finished, so their callbacks do not run.
    s.pending.clear();
    while (!s.scenes.empty())
        UnloadNow(s.scenes.back().get());
    // Only the persistent scene's objects go; the scene itself is kept for reuse.
    if (s.persistent) Engine::DestroySceneObjects(s.persistent.get());
}

// The provider, the build list and the event subscriptions survive a reset.
void SceneManager::Reset() {
    State& s = St();
    DestroyAll();
    s.active = nullptr;
}

}  // namespace sq

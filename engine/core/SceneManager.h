#pragma once
// Scene list, loading (single or additive, synchronous or asynchronous), unloading and the
// active scene. Loads requested during a frame happen at the start of the next frame.
// Scene contents come from a provider (the resources module registers one reading scene
// documents); an empty scene is created at run time with CreateScene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sq {

class Scene;

enum class LoadSceneMode { Single, Additive };

// The handle of an asynchronous load or unload. Progress stops at 0.9 until
// allowSceneActivation is set; `completed` fires once, or at once if subscribed after the end.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    void Finish();
    float progress_ = 0;
    bool isDone_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
public:
    // Fills `scene` with the content of the named scene; false when there is no such scene.
    using Provider = std::function<bool(const std::string& name, Scene& scene)>;
    static void SetProvider(Provider provider);

    // The scene list ("build settings"): names of the loadable scenes, by build index.
    static void SetBuildScenes(std::vector<std::string> names);
    static const std::vector<std::string>& BuildScenes();
    static int sceneCountInBuildSettings();

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Creates an empty loaded scene now.
    static Scene* CreateScene(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneAt(int index);
    static int sceneCount();  // loaded scenes, the persistent one excluded
    // The scene of objects that survive scene changes.
    static Scene* PersistentScene();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();
    static Event<Scene*, Scene*>& activeSceneChanged();

    // Engine internals: run pending loads (frame start); drop everything (teardown).
    static void ProcessPending();
    static void DestroyAll();

private:
    friend class Engine;
    static void Reset();
};

}  // namespace sq

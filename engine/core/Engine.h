#pragma once
// The frame and the object lifetime operations. One Tick runs one frame:
//   0 pending scene loads   1 input   2 physics (contacts)   3 Start   4 Update
//   5 routines, tweens, delayed calls   6 LateUpdate   7 render   8 end-of-frame waits
//   9 destroy queue flushed
// Modules hook their work into the phases; tests and the headless app call Tick(1/60.f).
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace sq {

enum class FramePhase { Input, Physics, AfterUpdate, Render, EndOfFrame, AfterFlush, Count };

class Engine {
public:
    static void Tick(float unscaledDelta);
    // Work a module runs at a phase of every frame; keep the Connection to stop it.
    static Connection OnPhase(FramePhase phase, std::function<void()> work);

    // Marks the object (and, for a GameObject, its children and components) for destruction
    // at the end of this frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(GameObject* object);

    // Objects created while a scope lives get their Awake/OnEnable when it closes, all in
    // execution order: loaders build a whole tree first, then bring it to life.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // The same into `out` (cleared first), so a caller that keeps the vector allocates nothing.
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
    // Components whose type is exactly T (not a subclass).
    template <class T>
    static int CountComponentsOfExactType();

    // Application notifications, delivered to the components of active objects.
    static void SetApplicationFocus(bool focused);
    static void SetApplicationPause(bool paused);
    // OnApplicationQuit everywhere, then every scene destroyed (the persistent one last).
    static void Quit();
    // Game code asks to quit; the app's loop reads it.
    static void RequestQuit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // Destroys everything and restores a fresh engine (tests). Modules with state of their
    // own (tweens, physics, input) drop it in an OnReset hook, raised first.
    static void Reset();
    static Connection OnReset(std::function<void()> work);

    // Visits every component of every loaded scene (the persistent one included).
    static void ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive);

    // Runs a hook of `c`; a throw is logged as an exception naming the hook and the object.
    static void CallHook(Component* c, const char* hook, const std::function<void()>& f);

    // Internals used by GameObject/Component.
    static void OnComponentCreated(Component* c);
    static void ActivateComponents(const std::vector<Component*>& components);
    static bool Constructing();
    static void Unregister(Component* c);
    static void NoteEnabled(Component* c);
    // Destroys every object of the scene, hooks first; the scene itself stays.
    static void DestroySceneObjects(Scene* scene);

private:
    static void RunStarts();
    static void RunUpdates(bool late);
    static void FlushDestroyQueue();
    static void DestroyNow(Object* object);
    static void RunDestroyHooks(const std::vector<Ref<Component>>& comps);
    static inline bool quitRequested_ = false;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachComponent(
        [&](Component& c) {
            if (!found && !c.markedForDestroy()) found = detail::As<T>(&c);
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    out.clear();
    ForEachComponent(
        [&](Component& c) {
            if (!c.markedForDestroy())
                if (T* t = detail::As<T>(&c)) out.push_back(t);
        },
        includeInactive);
}

template <class T>
int Engine::CountComponentsOfExactType() {
    int n = 0;
    ForEachComponent(
        [&](Component& c) {
            if (&c.GetType() == &T::StaticType() && !c.markedForDestroy()) ++n;
        },
        true);
    return n;
}

}  // namespace sq

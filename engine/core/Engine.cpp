/*
 * Runs the frame and takes objects from creation to destruction, with the shared bookkeeping in
 * one EngineState reached through S(). A new component passes from OnComponentCreated to
 * ActivateComponents, which calls Awake and OnEnable and queues it through NoteEnabled; RunStarts
 * later calls Start and joins it to the update list that RunUpdates walks. Destroy marks and
 * queues, FlushDestroyQueue hands the due entries to DestroyNow, and that runs the hooks before it
 * frees anything. Hooks may destroy other objects, so the loops that call them hold a Ref or
 * handle and look the object up again before using it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scratch.h"
#include "engine/core/Time.h"
#include "engine/core/UpdateLists.h"

namespace sq {

namespace {

// Holds a handle, not a pointer, so an object that dies before its turn, or is queued twice,
// resolves to null and is skipped.
struct PendingDestroy {
    ObjectHandle handle;
    double dueTime;
};

struct EngineState {
    UpdateLists updateList;
    std::vector<Ref<Component>> startQueue;
    std::vector<PendingDestroy> destroyQueue;
    std::vector<PendingDestroy> destroyScratch;
    int constructionDepth = 0;
    std::vector<Ref<GameObject>> constructed;
    uint64_t nextCreationIndex = 1;
    std::array<Event<>, static_cast<size_t>(FramePhase::Count)> phases;
    Event<> reset;
};

// Built on first use and never deleted, so code that runs during static initialisation or
// destruction can still reach it.
EngineState& S() {
    static EngineState* s = new EngineState();
    return *s;
}

// A throw from f ends here as a log entry, so the loop of the caller goes on with the next
// component.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(hook) + " of " + c->GetType().shortName + " on '" +
                            c->gameObject().name() + "' threw: " + e.what());
    } catch (...) {
        Debug::LogException(std::string(hook) + " of " + c->GetType().shortName + " on '" +
                            c->gameObject().name() + "' threw an unknown exception");
    }
}

}  // namespace

void Engine::CallHook(Component* c, const char* hook, const std::function<void()>& f) {
    Guarded(c, hook, f);
}

Connection Engine::OnPhase(FramePhase phase, std::function<void()> work) {
    return S().phases[static_cast<size_t>(phase)].Connect(std::move(work));
}

void Engine::Tick(float unscaledDelta) {
    EngineState& s = S();
    // A negative step counts as zero, so the unscaled clock never runs backwards. With a step of
    // 0.02 and a timeScale_ of 0.5, time_ advances by 0.01 and unscaledTime_ by 0.02.
    if (unscaledDelta < 0) unscaledDelta = 0;
    Time::unscaledDelta_ = unscaledDelta;
    Time::delta_ = unscaledDelta * Time::timeScale_;
    Time::unscaledTime_ += unscaledDelta;
    Time::time_ += Time::delta_;
    ++Time::frameCount_;

    SceneManager::ProcessPending();
    s.phases[static_cast<size_t>(FramePhase::Input)].Invoke();
    s.phases[static_cast<size_t>(FramePhase::Physics)].Invoke();
    // Starts run before both update walks, so a component enabled earlier in this frame gets its
    // Start ahead of its first update.
    RunStarts();
    RunUpdates(false);
    Routines::ResumeAfterUpdate();
    s.phases[static_cast<size_t>(FramePhase::AfterUpdate)].Invoke();
    RunUpdates(true);
    s.phases[static_cast<size_t>(FramePhase::Render)].Invoke();
    Routines::ResumeEndOfFrame();
    s.phases[static_cast<size_t>(FramePhase::EndOfFrame)].Invoke();
    // Flushed after rendering and the end-of-frame work, so an object passed to Destroy earlier in
    // the frame stays in memory through those phases.
    FlushDestroyQueue();
    s.phases[static_cast<size_t>(FramePhase::AfterFlush)].Invoke();
}

void Engine::OnComponentCreated(Component* c) {
    EngineState& s = S();
    c->creationIndex_ = s.nextCreationIndex++;
    GameObject& go = c->gameObject();
    // While a tree is being built no hook runs. The object is recorded when its Transform arrives,
    // which GameObject::Create adds once, so each object is listed a single time however many
    // components follow. Outside construction, a component of an inactive object waits here for
    // RecomputeActive to activate it.
    if (go.constructing_) {
        if (&c->GetType() == &Transform::StaticType()) s.constructed.emplace_back(&go);
        return;
    }
    if (go.activeInHierarchy()) ActivateComponents({c});
}

bool Engine::Constructing() {
    return S().constructionDepth > 0;
}

Engine::ConstructionScope::ConstructionScope() {
    ++S().constructionDepth;
}

Engine::ConstructionScope::~ConstructionScope() {
    EngineState& s = S();
    // Scopes nest and only the outermost one activates: closing the inner of two takes the depth
    // from 2 to 1 and returns.
    if (--s.constructionDepth > 0) return;
    // The list is moved out first, because the hooks run below may open a new scope that fills
    // s.constructed again.
    auto built = std::move(s.constructed);
    s.constructed.clear();
    std::vector<Component*> toActivate;
    for (auto& ref : built) {
        GameObject* go = ref.Get();
        if (!go) continue;
        go->constructing_ = false;
        if (!go->activeInHierarchy()) continue;
        for (auto& c : go->components())
            toActivate.push_back(c.get());
    }
    ActivateComponents(toActivate);
}

// Sorts by executionOrder, lowest first, and keeps the given order among equals: orders 0, -10, 0
// run as -10, then the first 0, then the second. Each component gets its Awake and OnEnable
// together before the next one is looked at. The comparison may use unchecked pointers because no
// hook has run yet at that point.
void Engine::ActivateComponents(const std::vector<Component*>& components) {
    Scratch<Ref<Component>> order;
    order->assign(components.begin(), components.end());
    auto earlier = [](const Ref<Component>& a, const Ref<Component>& b) {
        return a.RawUnchecked()->GetType().executionOrder < b.RawUnchecked()->GetType().executionOrder;
    };
    auto& v = *order;
    // Small sets (an object switched on mid-game) by hand, as std::stable_sort takes a buffer
    // from the heap; a loaded tree is large and allocates anyway.
    if (v.size() > 64) {
        std::stable_sort(v.begin(), v.end(), earlier);
    } else {
        // An insertion sort; the strict comparison never swaps equals, which keeps it as stable as
        // the other branch.
        for (size_t i = 1; i < v.size(); ++i)
            for (size_t j = i; j > 0 && earlier(v[j], v[j - 1]); --j)
                std::swap(v[j], v[j - 1]);
    }
    for (auto& ref : v) {
        Component* c = ref.Get();
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        // Awake runs once in a component's life and does not ask for enabled_, so a disabled
        // component on an active object is awoken too.
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded(c, "Awake", [&] { c->Awake(); });
        }
        // Awake may have destroyed, disabled or already enabled this component, so everything is
        // checked afresh. enableCalled_ is set before the hook, so an activation nested inside
        // OnEnable does not call it a second time.
        c = ref.Get();
        if (!c || !c->enabled_ || c->enableCalled_ || !c->gameObject().activeInHierarchy()) continue;
        c->enableCalled_ = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
        if ((c = ref.Get())) NoteEnabled(c);
    }
}

void Engine::NoteEnabled(Component* c) {
    // The two flags keep a component from being queued twice or started again when it is disabled
    // and re-enabled.
    if (c->started_ || c->inStartQueue_) return;
    if (&c->GetType() == &Transform::StaticType()) return;
    c->inStartQueue_ = true;
    S().startQueue.emplace_back(c);
}

void Engine::RunStarts() {
    EngineState& s = S();
    // Components created by a Start are started in the same pass.
    for (size_t i = 0; i < s.startQueue.size(); ++i) {
        Component* c = s.startQueue[i].Get();
        if (!c) continue;
        c->inStartQueue_ = false;
        // A component disabled since it was queued is dropped without a Start. Its inStartQueue_
        // flag is already cleared, so the next enable can queue it again.
        if (c->started_ || !c->isActiveAndEnabled() || !c->enableCalled_) continue;
        c->started_ = true;
        // Joined before Start runs, because Start may destroy the component and c must not be
        // touched after that.
        s.updateList.Join(c);
        Guarded(c, "Start", [&] { c->Start(); });
    }
    s.startQueue.clear();
    s.updateList.Merge();
}

void Engine::RunUpdates(bool late) {
    S().updateList.Walk(late ? UpdateLists::kLateUpdate : UpdateLists::kUpdate);
}

void Engine::Unregister(Component* c) {
    S().updateList.Remove(c);
}

// Without a delay the whole subtree is marked at once, so lookups such as GameObject::Find skip it
// for the rest of the frame. With a delay nothing is marked until DestroyNow runs, and the object
// stays findable until then.
void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay <= 0) {
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            Scratch<GameObject*> subtree;
            go->CollectSubtree(*subtree);
            for (GameObject* g : *subtree) {
                g->markedForDestroy_ = true;
                g->ForgetLookups();
                for (auto& c : g->components_)
                    c->markedForDestroy_ = true;
            }
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            c->markedForDestroy_ = true;
            c->gameObject().ForgetLookups();
        }
    }
    // A negative delay counts as zero. At time 10, a delay of 2 gives a due time of 12, and the
    // first flush at or after that time destroys the object.
    S().destroyQueue.push_back({object->handle(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void Engine::DestroyImmediate(Object* object) {
    if (object) DestroyNow(object);
}

void Engine::FlushDestroyQueue() {
    EngineState& s = S();
    if (s.destroyQueue.empty()) return;
    // Destroying may queue more; those wait for the next flush unless already due.
    s.destroyScratch.swap(s.destroyQueue);
    Scene::ReleaseBatch batch;
    double now = Time::timeAsDouble();
    for (auto& p : s.destroyScratch) {
        // The small tolerance absorbs rounding in the summed clock, so an entry is not held back a
        // frame by a tiny difference. Entries not yet due go back into the queue.
        if (p.dueTime > now + 1e-9) {
            s.destroyQueue.push_back(p);
            continue;
        }
        if (Object* o = Object::Resolve(p.handle)) DestroyNow(o);
    }
    s.destroyScratch.clear();
}

// OnDisable on every enabled component, then OnDestroy on every awoken one; hooks may
// destroy others, so each is looked up again through its handle.
void Engine::RunDestroyHooks(const std::vector<Ref<Component>>& comps) {
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->enableCalled_) {
            // Cleared before the hook, so a nested destruction or deactivation does not call
            // OnDisable again.
            c->enableCalled_ = false;
            Guarded(c, "OnDisable", [&] { c->OnDisable(); });
        }
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
}

void Engine::DestroyNow(Object* object) {
    ObjectHandle h = object->handle();
    if (auto* c = dynamic_cast<Component*>(object)) {
        // The Transform must live as long as its GameObject, whose methods use transform_ without
        // a null check.
        if (c == &c->gameObject().transform()) {
            Debug::LogError("Destroying the Transform of '" + c->gameObject().name() +
                            "' is not allowed; destroy the GameObject instead");
            return;
        }
        c->markedForDestroy_ = true;
        c->gameObject().ForgetLookups();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            Guarded(c, "OnDisable", [&] { c->OnDisable(); });
        }
        // Either hook may have destroyed this component, so the handle saved at the top is tested
        // before c is used again.
        if (!Object::IsAlive(h)) return;
        if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        if (!Object::IsAlive(h)) return;
        // Must come before the erase, or the update list would keep a pointer to freed memory.
        Unregister(c);
        GameObject& owner = c->gameObject();
        auto& comps = owner.components_;
        auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
        if (it != comps.end()) comps.erase(it);  // frees c
        owner.ForgetLookups();
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Borrowed lists: hooks may destroy again while these are in use.
        Scratch<GameObject*> subtreeList;
        Scratch<Ref<Component>> compList;
        std::vector<GameObject*>& subtree = *subtreeList;
        std::vector<Ref<Component>>& comps = *compList;
        go->CollectSubtree(subtree);
        for (GameObject* g : subtree) {
            g->markedForDestroy_ = true;
            g->ForgetLookups();
            for (auto& c : g->components_) {
                c->markedForDestroy_ = true;
                comps.emplace_back(c.get());
            }
        }
        RunDestroyHooks(comps);
        go = static_cast<GameObject*>(Object::Resolve(h));
        if (!go) return;  // an OnDestroy destroyed it already
        for (auto& r : comps)
            if (Component* c = r.Get()) Unregister(c);
        if (Transform* p = go->transform().parent()) p->DetachChild(&go->transform());
        // Collected again because the hooks may have added, moved or destroyed children since the
        // first pass.
        subtree.clear();
        go->CollectSubtree(subtree);
        Scene::ReleaseBatch batch;
        // Children first, so no transform outlives its parent's list.
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
            GameObject* g = *it;
            g->transform().ClearChildren();
            g->transform().parent_ = nullptr;
            // The returned owner goes out of scope at the end of each turn and frees the object.
            auto owned = g->scene_->Release(g);
        }
        return;
    }
    delete object;  // assets and other plain objects
}

void Engine::DestroySceneObjects(Scene* scene) {
    // Gathered as Refs before any hook runs, since hooks may change the scene's object list.
    std::vector<Ref<Component>> comps;
    for (auto& g : scene->objects()) {
        if (!g) continue;
        g->markedForDestroy_ = true;
        g->ForgetLookups();
        for (auto& c : g->components_) {
            c->markedForDestroy_ = true;
            comps.emplace_back(c.get());
        }
    }
    RunDestroyHooks(comps);
    for (auto& r : comps)
        if (Component* c = r.Get()) Unregister(c);
    // OnDestroy may have created objects in this scene; they go too.
    while (!scene->objects_.empty()) {
        // Moved out before being freed, so the scene already has a valid empty list while
        // destructors run.
        auto doomed = std::move(scene->objects_);
        scene->objects_.clear();
        scene->holes_ = 0;
        doomed.clear();
    }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform().parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects; '" + object->name() +
                          "' has a parent. Call it on the root.");
        return;
    }
    object->MoveToScene(SceneManager::PersistentScene());
}

void Engine::ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) {
    auto visit = [&](Scene* scene) {
        if (!scene) return;
        auto& objs = scene->objects();
        // Both loops use an index and read the size anew, because fn may grow the lists and
        // invalidate iterators.
        for (size_t i = 0; i < objs.size(); ++i) {
            GameObject* g = objs[i].get();
            if (!g || (!includeInactive && !g->activeInHierarchy())) continue;
            for (size_t k = 0; k < g->components().size(); ++k)
                fn(*g->components()[k]);
        }
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        visit(SceneManager::GetSceneAt(i));
    visit(SceneManager::PersistentScene());
}

// A snapshot, so the notification hooks may create or destroy objects freely; a component that
// dies before its turn is skipped.
static std::vector<Ref<Component>> ActiveComponents() {
    std::vector<Ref<Component>> out;
    Engine::ForEachComponent([&](Component& c) { out.emplace_back(&c); }, false);
    return out;
}

void Engine::SetApplicationFocus(bool focused) {
    for (auto& r : ActiveComponents())
        if (Component* c = r.Get()) Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

void Engine::SetApplicationPause(bool paused) {
    for (auto& r : ActiveComponents())
        if (Component* c = r.Get()) Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
    for (auto& r : ActiveComponents())
        if (Component* c = r.Get()) Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    SceneManager::DestroyAll();
    // Takes what the hooks queued through Destroy during the teardown. Entries with a delay still
    // to run stay queued.
    FlushDestroyQueue();
}

Connection Engine::OnReset(std::function<void()> work) {
    return S().reset.Connect(std::move(work));
}

// The queues are cleared after the scenes are destroyed, since hooks run by that teardown may
// still add to them. Connections made through OnPhase and OnReset are kept.
void Engine::Reset() {
    S().reset.Invoke();
    Routines::Reset();
    SceneManager::DestroyAll();
    EngineState& s = S();
    s.destroyQueue.clear();
    s.startQueue.clear();
    s.updateList.clear();
    s.constructed.clear();
    SceneManager::Reset();
    Time::delta_ = Time::unscaledDelta_ = 0;
    Time::time_ = Time::unscaledTime_ = Time::levelLoadTime_ = 0;
    Time::timeScale_ = 1;
    Time::frameCount_ = 0;
    quitRequested_ = false;
}

}  // namespace sq

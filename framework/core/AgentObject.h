#pragma once
// A single-instance persistent service component, made on demand inside the service
// container, bare or from a template:
//   class KeyListener : public ZUV::AgentObject<KeyListener> {
//       SQ_COMPONENT(KeyListener, "ZUV.KeyListener")
//       void AgentAwake() override { ... }
//   };
//   KeyListener::CheckAgent();                              // a bare component
//   WarningPanel::CheckUIAgent("WarningPanel", false);      // from a template, on the canvas
// A second component of the type destroys itself at creation; destroying the agent clears
// the registration, and the next CheckAgent makes a new one. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "framework/core/ServiceContainer.h"

namespace ZUV {

template <class T>
class AgentObject : public sq::Component {
public:
    // The live agent, or none.
    static T* Instance() { return agent_.Get(); }

    // Adds a T to the container unless an agent exists; answers the agent.
    static T* CheckAgent() {
        if (T* a = Instance()) return a;
        ServiceContainer::AddComponent<T>();
        return Instance();
    }
    // Makes the agent from the template at `path` under the container unless one exists.
    static bool CheckAgent(std::string_view path) { return CheckFromTemplate(path, false, false); }
    // The same, under the service canvas.
    static bool CheckUIAgent(std::string_view path, bool add_beginning) {
        return CheckFromTemplate(path, true, add_beginning);
    }

    static void Destroy(sq::Object* object, float delay = 0.0f) { ServiceContainer::Destroy(object, delay); }

    // Registration happens here; subclasses use AgentAwake / AgentOnDestroy.
    void Awake() final {
        if (T* existing = Instance(); existing && existing != this) {
            sq::Engine::Destroy(this);
            return;
        }
        agent_ = sq::Ref<T>(static_cast<T*>(this));
        AgentAwake();
    }
    void OnDestroy() final {
        if (agent_.Get() != this) return;
        AgentOnDestroy();
        agent_.Reset();
    }

protected:
    // Runs for the component that became the agent.
    virtual void AgentAwake() {}
    virtual void AgentOnDestroy() {}

private:
    static bool CheckFromTemplate(std::string_view path, bool ui, bool add_beginning) {
        if (Instance()) return true;
        const sq::Template* original =
            sq::Resources::Exists(path) ? sq::Resources::Load<sq::Template>(path) : nullptr;
        if (!original) {
            sq::Debug::LogWarning(TypeName() + ": Prefab not found to path " + std::string(path));
            return false;
        }
        if (ui)
            ServiceContainer::InstantiateUI(original, add_beginning);
        else
            ServiceContainer::Instantiate(original);
        return true;
    }
    static std::string TypeName() {
        if constexpr (requires { T::StaticType(); }) {
            return T::StaticType().fullName;
        } else {
            return "AgentObject";
        }
    }

    static inline sq::Ref<T> agent_;
};

}  // namespace ZUV

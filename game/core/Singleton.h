#pragma once
// The game's single-instance component base. Instance() finds the live component, or the
// scene object named after the type, or builds one from the type's template (when the type
// names one, see PrefabAttribute) or as an empty scene object.
//
//   class StatisticController : public Singleton<StatisticController> {
//       SQ_COMPONENT(StatisticController, "Game.Scripts.Statistic.StatisticController")
//   public:
//       static constexpr PrefabAttribute kPrefab{"StatisticController"};
//   };
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace GeneralPackage {

// Names the template to instantiate when no instance exists; an empty name means the type's
// full name. A singleton carries one as `static constexpr PrefabAttribute kPrefab`.
struct PrefabAttribute {
    constexpr PrefabAttribute() = default;
    constexpr explicit PrefabAttribute(std::string_view name) : Name(name) {}
    std::string_view Name;
};

template <class T>
class Singleton : public sq::Component {
public:
    static T* Instance();
    // True while the instance is a live component.
    static bool IsAwake() { return _instance.Get() != nullptr; }
    static T* Activate() {
        T* t = Instance();
        t->gameObject().SetActive(true);
        return t;
    }

    void OnApplicationQuit() override { _instance.Reset(); }

protected:
    // A singleton calls this at its own creation: a second copy destroys itself.
    bool EnsureOneCopy(bool dontDestroy);

private:
    static sq::GameObject* CreateHolder(const std::string& fullName);
    static inline sq::Ref<T> _instance;
};

template <class T>
T* Singleton<T>::Instance() {
    if (T* live = _instance.Get()) return live;
    _instance = sq::Engine::FindObjectOfType<T>();
    if (T* found = _instance.Get()) {
        size_t count = sq::Engine::FindObjectsOfType<T>().size();
        if (count > 1) {
            const std::string& shortName = T::StaticType().shortName;
            sq::Debug::LogError("Singleton: there are " + std::to_string(count) + " of " + shortName);
            throw std::runtime_error("Too many (" + std::to_string(count) +
                                     ") prefab singletons of type: " + shortName);
        }
        return found;
    }
    const std::string& fullName = T::StaticType().fullName;
    sq::GameObject* holder = sq::GameObject::Find(fullName);
    if (!holder) holder = sq::GameObject::Find(fullName + "(Clone)");
    if (!holder) holder = CreateHolder(fullName);
    T* component = holder->GetComponent<T>();
    if (!component) component = holder->AddComponent<T>();
    _instance = component;
    return component;
}

template <class T>
sq::GameObject* Singleton<T>::CreateHolder(const std::string& fullName) {
    if constexpr (requires { T::kPrefab; }) {
        std::string name = T::kPrefab.Name.empty() ? fullName : std::string(T::kPrefab.Name);
        try {
            const sq::Template* prefab = sq::Resources::Load<sq::Template>(name);
            if (!prefab) throw std::runtime_error("no template named " + name);
            if (sq::GameObject* made = sq::Resources::Instantiate(prefab)) return made;
            throw std::runtime_error("instantiating " + name + " gave nothing");
        } catch (const std::exception& e) {
            sq::Debug::LogError(
                std::string("could not instantiate prefab even though prefab attribute was set: ") +
                e.what() + "\n" + "(no stack trace)");
        }
    }
    return sq::GameObject::Create(fullName);
}

template <class T>
bool Singleton<T>::EnsureOneCopy(bool dontDestroy) {
    if (sq::Engine::CountComponentsOfExactType<T>() >= 2) {
        sq::Engine::Destroy(&gameObject());
        return false;
    }
    if (dontDestroy) sq::Engine::DontDestroyOnLoad(&gameObject());
    return true;
}

}  // namespace GeneralPackage

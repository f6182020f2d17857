#pragma once
// Authored content by resource name: JSON documents under the resources folder
// (content/resources/<name>.json). Data assets and templates are read once and kept for the
// run; scenes are read at each load through the scene provider. Broken content gives an error
// line naming the file, the object and the field, and never a crash or a throw.
//
//   auto* settings = Resources::Load<GeneralSettings>("GeneralSettings");
//   auto items = Resources::LoadAll<ItemAsset>("ItemAssets");
//   GameObject* diver = Resources::Instantiate(Resources::Load<Template>("Templates/Diver"), parent);
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/Template.h"

namespace sq {

class Resources {
public:
    // The resources folder. Default: $SQ_CONTENT_DIR/resources, else "content/resources".
    // A different folder empties the cache.
    static void SetRoot(std::string path);
    static const std::string& Root();

    // The data asset or template named `name`, read on first use and kept; nullptr and an
    // error line when it is missing, broken or not a T. A destroyed asset is read again.
    template <class T>
    static T* Load(std::string_view name);
    // Every T under the folder and its subfolders, ordered by resource name.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder);
    // The asset or template named `name`, whatever its type.
    static Object* LoadObject(std::string_view name);
    static bool Exists(std::string_view name);
    // The resource name of a loaded asset or template; nullptr for other objects.
    static const std::string* NameOf(const Object* object);
    // Frees every loaded asset and template (tests; references to them become none).
    static void ClearCache();

    // Documents from text, outside the cache (tools, tests, fuzzing).
    static std::unique_ptr<Template> ParseTemplate(std::string_view name, std::string_view text);
    static std::unique_ptr<ScriptableObject> ParseAsset(std::string_view name, std::string_view text);

    // A fresh tree from a template, under `parent` (local values as authored) or at the root
    // of the active scene. The root is named "<name>(Clone)". Awake/OnEnable of the whole tree
    // run before this returns, in execution order. nullptr when `original` is none.
    static GameObject* Instantiate(const Template* original, Transform* parent = nullptr);
    // The same, the root placed at a world position and rotation.
    static GameObject* Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    // A copy of a live object and its children; references inside the copied tree point into
    // the copy, others stay. Without a parent the copy takes the original's world pose.
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);

    // The instance's root component of type T (nullptr when it has none; the instance stays).
    template <class T>
    static T* Instantiate(const Template* original, Transform* parent = nullptr) {
        GameObject* root = Instantiate(original, parent);
        return root ? root->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr) {
        GameObject* root = Instantiate(original, position, rotation, parent);
        return root ? root->GetComponent<T>() : nullptr;
    }
    // Copies the component's object; returns the copy's counterpart of that component.
    template <class C>
    requires std::is_base_of_v<Component, C>
    static C* Instantiate(C* original, Transform* parent = nullptr) {
        return dynamic_cast<C*>(CloneComponent(original, parent));
    }

    // Scene documents: Scenes/<name>.json, {"objects": [root objects]}.
    static void InstallSceneProvider();
    // Fills `scene` from Scenes/<name>.json; false when there is no such document.
    static bool LoadSceneDocument(const std::string& name, Scene& scene);
    // BuildSettings.json {"scenes": ["Loading", ...]} -> SceneManager::SetBuildScenes.
    static bool LoadBuildSettings();

private:
    static Object* LoadObject(std::string_view name, bool listing);
    static std::vector<std::string> List(std::string_view folder);
    static void ReportWrongType(std::string_view name, const Object* found, const std::string& wanted);
    static Component* CloneComponent(Component* original, Transform* parent);

    template <class T>
    static std::string TypeLabel() {
        if constexpr (std::is_same_v<T, Template>) {
            return "template";
        } else if constexpr (requires { T::StaticType(); }) {
            return T::StaticType().fullName;
        } else {
            return "requested type";
        }
    }
};

// Touches the types this module defines (and the core Camera), so content can name them.
void RegisterResourceTypes();

template <class T>
T* Resources::Load(std::string_view name) {
    Object* o = LoadObject(name, false);
    if (!o) return nullptr;
    T* t = dynamic_cast<T*>(o);
    if (!t) ReportWrongType(name, o, TypeLabel<T>());
    return t;
}

template <class T>
std::vector<T*> Resources::LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (const std::string& name : List(folder))
        if (T* t = dynamic_cast<T*>(LoadObject(name, true))) out.push_back(t);
    return out;
}

}  // namespace sq

#pragma once
// The persistent root of the framework services: the scene object "ServiceContainer" (it
// survives scene loads) and its child "ServiceCanvas", a screen-space overlay canvas drawn
// above all scene UI (sorting order 32766). Both are made on first use and made again if
// something destroyed them. Main thread only.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sq {
class Template;
}  // namespace sq

namespace ZUV {

class ServiceContainer {
public:
    static constexpr std::string_view container_name = "ServiceContainer";
    static constexpr std::string_view canvas_name = "ServiceCanvas";
    static constexpr int canvas_sorting_order = 32766;  // one below the maximum

    static sq::GameObject* gameObject();
    // The overlay canvas's rectangle.
    static sq::RectTransform* canvas();

    template <class T>
    static T* AddComponent() {
        return gameObject()->AddComponent<T>();
    }
    template <class T>
    static T* AddComponentUI() {
        return canvas()->gameObject().template AddComponent<T>();
    }

    // A copy of the template under the container.
    static sq::GameObject* Instantiate(const sq::Template* original);
    // A copy under the canvas keeping the template's anchored position; with add_beginning it
    // becomes the canvas's first child (drawn below the later ones).
    static sq::GameObject* InstantiateUI(const sq::Template* original, bool add_beginning);

    static bool IsContainer(const sq::Object* object);
    // Destroys a scene object or component after `delay` seconds, unless it is the
    // container object itself (refused with an error line).
    static void Destroy(sq::Object* object, float delay = 0.0f);
};

}  // namespace ZUV

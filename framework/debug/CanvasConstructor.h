#pragma once
// Builds plain UI at run time for the debug screens: canvases, layout rows, texts, buttons,
// toggles, a scroll view and an input field, all from code with the default font.
//   auto* canvas = CanvasConstructor::CreateSimpleCanvas();
//   CanvasConstructor::AddButton(CanvasConstructor::AddHorizontal(canvas), "Close", [] { ... });
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"

namespace sq {
class GameObject;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
}  // namespace sq

namespace ZUV::Debug {

class CanvasConstructor {
public:
    static constexpr sq::Color buttonColor{0.745f, 0.784f, 0.784f, 1};
    static constexpr sq::Color toggleOnColor{150 / 255.0f, 220 / 255.0f, 160 / 255.0f, 1};
    static constexpr sq::Color toggleOffColor{215 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1};
    using ToggleChanged = std::function<void(sq::Toggle*, bool)>;

    // "SimpleCanvas": an overlay at sorting order -500 scaled from 700 x 700.
    static sq::RectTransform* CreateSimpleCanvas(std::string_view name = "SimpleCanvas");
    static sq::RectTransform* CreateCanvas(std::string_view name, sq::RenderMode mode, int sortingOrder);
    static void CreateEventSystemIfNotExist();

    // A stretched child of `parent`.
    static sq::RectTransform* AddObject(sq::RectTransform* parent, std::string_view name);
    static sq::RectTransform* AddHorizontal(sq::RectTransform* parent);
    static sq::RectTransform* AddHorizontal(sq::RectTransform* parent, float height, float positionY);
    static sq::RectTransform* AddVertical(sq::RectTransform* parent);
    static sq::Text* AddText(sq::RectTransform* parent, std::string_view text);
    static sq::GameObject* AddButton(sq::RectTransform* parent, std::string_view label,
                                     std::function<void()> onClick);
    // onChange runs once at creation with the initial state, then on every change.
    static sq::Toggle* AddToggle(sq::RectTransform* parent, std::string_view label, bool isOn,
                                 ToggleChanged onChange);
    // A vertical scroll view with a mask; answers its top-anchored content.
    static sq::RectTransform* AddRectView(sq::RectTransform* parent, float contentHeight,
                                          sq::ScrollRect** view = nullptr);
    static sq::InputField* AddInputField(sq::RectTransform* parent);
};

}  // namespace ZUV::Debug

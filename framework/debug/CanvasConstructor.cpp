/*
 * Assembles debug UI by creating game objects and adding components to them in code. AddObject is
 * the base step: it makes a child that fills its parent, and the other Add functions put layouts,
 * graphics or controls on it and change its anchors where filling is not wanted. The returned
 * pointers serve as parents for further calls, so a screen is built from the canvas inwards.
 * CreateSimpleCanvas also makes sure that an event system exists.
 */
#include "framework/debug/CanvasConstructor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ZUV::Debug {

namespace {

// Anchors on the parent's corners with zero offsets make the rectangle equal to the parent's and
// let it follow later size changes.
void Stretch(sq::RectTransform* rt) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

sq::Text* Label(sq::RectTransform* parent, std::string_view text) {
    sq::Text* t = CanvasConstructor::AddText(parent, text);
    t->gameObject().SetName("Label");
    return t;
}

}  // namespace

// Leaves out the scaler and the event system; a caller that needs scaling or input must add them,
// as CreateSimpleCanvas does.
sq::RectTransform* CanvasConstructor::CreateCanvas(std::string_view name, sq::RenderMode mode,
                                                   int sortingOrder) {
    sq::GameObject* go = sq::GameObject::Create(name);
    auto* rect = go->AddComponent<sq::RectTransform>();
    auto* canvas = go->AddComponent<sq::Canvas>();
    canvas->renderMode = mode;
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<sq::GraphicRaycaster>();
    return rect;
}

sq::RectTransform* CanvasConstructor::CreateSimpleCanvas(std::string_view name) {
    sq::RectTransform* rect = CreateCanvas(name, sq::RenderMode::ScreenSpaceOverlay, -500);
    auto* scaler = rect->gameObject().AddComponent<sq::CanvasScaler>();
    scaler->uiScaleMode = sq::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {700, 700};
    CreateEventSystemIfNotExist();
    return rect;
}

void CanvasConstructor::CreateEventSystemIfNotExist() {
    // An existing event system is kept, so opening several debug canvases does not add one for
    // each.
    if (sq::EventSystem::current()) return;
    sq::GameObject* events = sq::GameObject::Create("EventSystem");
    events->AddComponent<sq::EventSystem>();
    events->AddComponent<sq::StandaloneInputModule>();
    events->SetActive(true);
}

sq::RectTransform* CanvasConstructor::AddObject(sq::RectTransform* parent, std::string_view name) {
    // A null parent creates the object without one.
    sq::GameObject* go = sq::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    auto* rt = go->AddComponent<sq::RectTransform>();
    Stretch(rt);
    return rt;
}

sq::RectTransform* CanvasConstructor::AddHorizontal(sq::RectTransform* parent) {
    sq::RectTransform* rt = AddObject(parent, "Horizontal");
    auto* layout = rt->gameObject().AddComponent<sq::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->padding = {5, 5, 5, 5};
    // The group sets its children's sizes, so the stretched anchors from AddObject do not make the
    // row's children cover one another.
    layout->childControlWidth = layout->childControlHeight = true;
    return rt;
}

// Turns the filling row into a strip of fixed height at the parent's top edge. positionY counts
// downwards: height 50 at positionY 60 covers the band from 60 to 110 below the top.
sq::RectTransform* CanvasConstructor::AddHorizontal(sq::RectTransform* parent, float height,
                                                    float positionY) {
    sq::RectTransform* rt = AddHorizontal(parent);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // With the anchors spread across the full width, a width delta of 0 means exactly the parent's
    // width; vertically the anchors coincide, so the delta is the height itself.
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, -positionY});
    return rt;
}

sq::RectTransform* CanvasConstructor::AddVertical(sq::RectTransform* parent) {
    sq::RectTransform* rt = AddObject(parent, "Vertical");
    auto* layout = rt->gameObject().AddComponent<sq::VerticalLayoutGroup>();
    layout->childControlWidth = layout->childControlHeight = true;
    return rt;
}

sq::Text* CanvasConstructor::AddText(sq::RectTransform* parent, std::string_view text) {
    sq::RectTransform* rt = AddObject(parent, "Text");
    auto* t = rt->gameObject().AddComponent<sq::Text>();
    t->SetText(text);
    t->color = sq::Color::black();
    t->alignment = sq::TextAnchor::MiddleCenter;
    // The text is sized to fit its rectangle, so callers give no font size.
    t->resizeTextForBestFit = true;
    return t;
}

// The label doubles as the object's name, while the visible text sits on a child named "Label". An
// empty onClick gives a button that does nothing.
sq::GameObject* CanvasConstructor::AddButton(sq::RectTransform* parent, std::string_view label,
                                             std::function<void()> onClick) {
    sq::RectTransform* rt = AddObject(parent, label);
    rt->gameObject().AddComponent<sq::Image>()->color = buttonColor;
    auto* button = rt->gameObject().AddComponent<sq::Button>();
    Label(rt, label);
    // The event lives and dies with the button.
    if (onClick) button->onClick.Connect(std::move(onClick));
    return &rt->gameObject();
}

sq::Toggle* CanvasConstructor::AddToggle(sq::RectTransform* parent, std::string_view label, bool isOn,
                                         ToggleChanged onChange) {
    sq::RectTransform* rt = AddObject(parent, label);
    rt->gameObject().AddComponent<sq::Image>()->color = buttonColor;
    auto* toggle = rt->gameObject().AddComponent<sq::Toggle>();
    sq::RectTransform* flag = AddObject(rt, "Flag");
    auto* image = flag->gameObject().AddComponent<sq::Image>();
    Label(rt, label);
    // Places the flag over the left half in toggleOnColor when on, over the right half in
    // toggleOffColor when off. It holds Refs, not raw pointers, so a change that arrives after the
    // flag is destroyed is ignored.
    auto paint = [flag = sq::Ref<sq::RectTransform>(flag), image = sq::Ref<sq::Image>(image)](bool on) {
        if (!flag || !image) return;
        flag->SetAnchors(on ? sq::Vector2{0, 0} : sq::Vector2{0.5f, 0},
                         on ? sq::Vector2{0.5f, 1} : sq::Vector2{1, 1});
        image->color = on ? toggleOnColor : toggleOffColor;
    };
    // Sets the state before the listener is connected and without an event, so the first paint and
    // the first onChange come from the explicit calls here, once each.
    toggle->SetIsOnWithoutNotify(isOn);
    paint(isOn);
    // Paints before calling onChange, so the callback finds the flag already in its new state.
    // onChange is captured by copy because it is still needed for the initial call below.
    toggle->onValueChanged.Connect([paint, onChange, ref = sq::Ref<sq::Toggle>(toggle)](bool on) {
        paint(on);
        if (onChange && ref) onChange(ref.Get(), on);
    });
    if (onChange) onChange(toggle, isOn);
    return toggle;
}

// Builds ScrollView, Viewport and Content inside one another. The content keeps the given height
// whatever is added to it, so the caller must work out the total: ten rows of 50 need 500.
sq::RectTransform* CanvasConstructor::AddRectView(sq::RectTransform* parent, float contentHeight,
                                                  sq::ScrollRect** view) {
    sq::RectTransform* rt = AddObject(parent, "ScrollView");
    auto* scroll = rt->gameObject().AddComponent<sq::ScrollRect>();
    sq::RectTransform* viewport = AddObject(rt, "Viewport");
    viewport->gameObject().AddComponent<sq::Image>();
    // The viewport's Image gives the mask its shape; it is not meant to be seen itself.
    viewport->gameObject().AddComponent<sq::Mask>()->showMaskGraphic = false;
    sq::RectTransform* content = AddObject(viewport, "Content");
    content->SetAnchors({0, 1}, {1, 1});
    // A pivot on the top edge keeps the start of the content at the top of the viewport, and a
    // larger height extends it downwards.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, contentHeight});
    content->SetAnchoredPosition({0, 0});
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    if (view) *view = scroll;
    return content;
}

sq::InputField* CanvasConstructor::AddInputField(sq::RectTransform* parent) {
    sq::RectTransform* rt = AddObject(parent, "InputField");
    rt->gameObject().AddComponent<sq::Image>();
    auto* field = rt->gameObject().AddComponent<sq::InputField>();
    // The field shows its text through this child, which takes the black, centred, best-fit style
    // from AddText and starts empty.
    field->textComponent = AddText(rt, "");
    return field;
}

}  // namespace ZUV::Debug

/*
 * Calls StaticType on the UI component classes, the event system's classes and the joystick, so
 * their types are known before content refers to them. It has to run before such content is
 * loaded.
 */
#include "engine/ui/UITypes.h"

#include "engine/input/FloatingJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace sq {

// The results are dropped because the calls matter only for their effect. A new component type
// needs its own line here; otherwise content naming it would depend on some other code having
// touched the type first.
void RegisterUITypes() {
    RectTransform::StaticType();
    Canvas::StaticType();
    CanvasScaler::StaticType();
    CanvasGroup::StaticType();
    GraphicRaycaster::StaticType();
    Image::StaticType();
    Shadow::StaticType();
    KeepOnScreen::StaticType();
    Text::StaticType();
    Mask::StaticType();
    RectMask2D::StaticType();
    Button::StaticType();
    Toggle::StaticType();
    ToggleGroup::StaticType();
    Slider::StaticType();
    Scrollbar::StaticType();
    ScrollRect::StaticType();
    InputField::StaticType();
    HorizontalLayoutGroup::StaticType();
    VerticalLayoutGroup::StaticType();
    LayoutElement::StaticType();
    ContentSizeFitter::StaticType();
    EventSystem::StaticType();
    StandaloneInputModule::StaticType();
    FloatingJoystick::StaticType();
}

}  // namespace sq

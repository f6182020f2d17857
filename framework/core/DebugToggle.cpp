// The hidden menu's "Debug ZUV" toggle of the log channels.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/ZUVDebug.h"

namespace ZUV {

sq::Toggle* ZUVDebugExtensions::AddDebugToggleToHiddenMenu(sq::Transform* parent) {
    sq::GameObject* go = sq::GameObject::Create(debug_toggle_label, parent);
    go->AddComponent<sq::RectTransform>();
    auto* toggle = go->AddComponent<sq::Toggle>();
    sq::GameObject* label = sq::GameObject::Create("Label", &go->transform());
    label->AddComponent<sq::RectTransform>();
    label->AddComponent<sq::Text>()->SetText(debug_toggle_label);
    toggle->SetIsOnWithoutNotify(DebugToggleIsOn());
    // The event lives and dies with the toggle; the handler holds nothing.
    toggle->onValueChanged.Connect([](bool on) { SetDebugToggle(on); });
    return toggle;
}

}  // namespace ZUV

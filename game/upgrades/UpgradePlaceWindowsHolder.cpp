/*
 * Instantiates the holder's template under the holder's transform and returns the window component
 * found on it, or null after an error line when the template is missing or lacks that component.
 */
#include "game/upgrades/UpgradePlaceWindowsHolder.h"

#include "engine/resources/Resources.h"
#include "game/upgrades/UpgradePlaceWindow.h"

namespace Game {

UpgradePlaceWindow* UpgradePlaceWindowsHolder::Create() {
    UpgradePlaceWindowsHolder* holder = Instance();
    const sq::Template* prefab = holder->UpgradePlaceWindowPrefab.Get();
    if (!prefab) {
        sq::Debug::LogError(
            "UpgradePlaceWindowsHolder: UpgradePlaceWindowPrefab is null; set the template of the upgrade "
            "place "
            "window on the holder");
        return nullptr;
    }
    sq::GameObject* instance = sq::Resources::Instantiate(prefab, &holder->transform());
    UpgradePlaceWindow* window = instance ? instance->GetComponent<UpgradePlaceWindow>() : nullptr;
    // The instance already hangs under the holder, so one without the window component is
    // destroyed rather than left behind.
    if (!window && instance) {
        sq::Debug::LogError(
            "UpgradePlaceWindowsHolder: UpgradePlaceWindowPrefab not contains component "
            "UpgradePlaceWindow");
        sq::Engine::Destroy(instance);
    }
    return window;
}

}  // namespace Game

/*
 * Keeps one controller as the shared instance, claimed in Awake or found by a scene search when
 * requested earlier.
 */
#include "game/tutorial/UITutorialControler.h"

#include "engine/core/Engine.h"
#include "game/tutorial/UITutorialWindow.h"

namespace Tutorial {

UITutorialControler* UITutorialControler::Instance() {
    if (!Current()) Current() = sq::Engine::FindObjectOfType<UITutorialControler>();
    return Current().Get();
}

void UITutorialControler::Awake() {
    UITutorialControler* current = Current().Get();
    // Instance may have claimed this very object already, which must not destroy itself.
    if (current && current != this && !current->markedForDestroy()) {
        sq::Engine::Destroy(this);
        return;
    }
    Current() = this;
}

}  // namespace Tutorial

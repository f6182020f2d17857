#include "game/tutorial/UITutorialControler.h"

#include "engine/core/Engine.h"
#include "game/tutorial/UITutorialWindow.h"

namespace Tutorial {

void UITutorialControler::Awake() {
    UITutorialControler* current = Current().Get();
    if (current && current != this && !current->markedForDestroy()) {
        sq::Engine::Destroy(this);
        return;
    }
    Current() = this;
}

}  // namespace Tutorial

/*
 * Keeps two events shared by the whole program, each created on first use.
 */
#include "framework/ui/CanvasBlocker.h"

namespace ZUV::UI {

sq::Event<bool>& CanvasBlocker::OnCanvasLocked() {
    static sq::Event<bool> event;
    return event;
}

sq::Event<>& CanvasBlocker::OnClick() {
    static sq::Event<> event;
    return event;
}

}  // namespace ZUV::UI

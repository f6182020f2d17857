#include "game/upgrades/PopupWindowsController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/upgrades/PopupWindow.h"

namespace Game {

namespace {

// Destroy() marks only the object it is given until the end of the frame, so a window whose
// own object or an ancestor is going counts as gone already.
bool IsGoing(const PopupWindow& w) {
    if (w.markedForDestroy()) return true;
    for (const sq::Transform* t = &w.transform(); t; t = t->parent())
        if (t->gameObject().markedForDestroy()) return true;
    return false;
}

}  // namespace

void PopupWindowsController::AddNewWindow(PopupWindow* window) {
    if (!window) return;
    Up(window);
    Entry entry{sq::Ref<PopupWindow>(window), {}};
    entry.closed = window->OnCloseButtonClick.Connect([this](PopupWindow* w) { OnCloseWindow(w); });
    _windows.push_back(std::move(entry));
}

void PopupWindowsController::Up(PopupWindow* newWindow) {
    if (!newWindow) return;
    PopupWindow* shown = GetWindowByMaxPriority();
    if (!shown || newWindow->Priority() > shown->Priority()) {
        HideAllWindows();
        newWindow->Show();
    } else {
        newWindow->Hide();
    }
}

PopupWindow* PopupWindowsController::GetWindowByMaxPriority() const {
    PopupWindow* best = nullptr;
    for (const Entry& e : _windows) {
        PopupWindow* w = e.window.Get();
        if (w && !IsGoing(*w) && (!best || w->Priority() > best->Priority())) best = w;
    }
    return best;
}

void PopupWindowsController::HideAllWindows() {
    for (const Entry& e : _windows)
        if (PopupWindow* w = e.window.Get()) w->Hide();
}

void PopupWindowsController::OnCloseWindow(PopupWindow* popupWindow) {
    // Erasing disconnects this listener while its event is being raised; Event allows that.
    std::erase_if(_windows, [popupWindow](const Entry& e) { return e.window.RawUnchecked() == popupWindow; });
    if (PopupWindow* next = GetWindowByMaxPriority()) next->Show();
}

void PopupWindowsController::Destroy() {
    for (Entry& e : _windows)
        e.closed.Disconnect();
}

}  // namespace Game

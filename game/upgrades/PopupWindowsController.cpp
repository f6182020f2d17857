#include "game/upgrades/PopupWindowsController.h"

#include <algorithm>

#include "game/upgrades/PopupWindow.h"

namespace Game {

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
        if (w && !w->markedForDestroy() && (!best || w->Priority() > best->Priority())) best = w;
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

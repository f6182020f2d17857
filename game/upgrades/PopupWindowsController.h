#pragma once
// Shows one popup window at a time: the open window of the highest priority (the earliest
// opened among equals). A new window of strictly higher priority pushes the shown one out of
// view; any other new window waits hidden until the windows before it close.
// Owned by the game controller for the life of the gameplay scene.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game {

class PopupWindow;

class PopupWindowsController {
public:
    PopupWindowsController() = default;
    PopupWindowsController(const PopupWindowsController&) = delete;
    PopupWindowsController& operator=(const PopupWindowsController&) = delete;
    ~PopupWindowsController() { Destroy(); }

    // Up(window), listen to its close, append it.
    void AddNewWindow(PopupWindow* window);
    // Shows `newWindow` (hiding all others) or hides it, by priority.
    void Up(PopupWindow* newWindow);
    // The live open window of the highest priority, the first among equals; none when empty.
    PopupWindow* GetWindowByMaxPriority() const;
    void HideAllWindows();
    // Forgets the closing window and shows the next one by priority.
    void OnCloseWindow(PopupWindow* popupWindow);
    // Stops listening to every window.
    void Destroy();

    size_t WindowCount() const { return _windows.size(); }

private:
    struct Entry {
        sq::Ref<PopupWindow> window;
        sq::ScopedConnection closed;
    };
    std::vector<Entry> _windows;
};

}  // namespace Game

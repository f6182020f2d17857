#pragma once
// The input state of the current frame: keys, mouse, touches, typed text and the clipboard.
//
// Sources (the window, ScriptedInput, tests) hand raw events to Feed, from any thread. At the
// input phase of each frame the engine polls the registered sources, applies the queued events
// in order and then raises afterApply (the event system and the joystick route pointers there,
// before any Update). Each key, mouse button and finger changes at most once per frame: a
// release queued in the frame of its press waits for the next frame, so a quick tap is seen as
// a press in one frame and a release in the next.
//
// Touches also drive mouse button 0 and the mouse position (the first finger down), so code
// written for the mouse works on a phone; mouseFromTouch() tells that case apart.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace sq {

class Input {
public:
    // Hooks the input phase into the engine; calling it again does nothing.
    static void Install();

    // Keys: held now, pressed this frame, released this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // The device's back key (Escape on desktop) pressed this frame.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // Mouse: button 0 left, 1 right, 2 middle. Position in pixels, origin bottom-left.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // True while the mouse state mirrors a touch rather than a real mouse.
    static bool mouseFromTouch();
    // A real mouse has sent events since the start (or the last reset).
    static bool mousePresent();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Characters typed this frame (UTF-8).
    static const std::string& inputString();

    // Event intake; applied at the next input phase.
    static void Feed(const InputEvent& event);
    static void FeedKey(KeyCode key, bool down) { Feed(InputEvent::Key(key, down)); }
    static void FeedText(std::string utf8) { Feed(InputEvent::Typed(std::move(utf8))); }
    static void FeedMouse(InputEventType type, Vector2 position, int button = 0) {
        Feed(InputEvent::Mouse(type, position, button));
    }
    static void FeedTouch(InputEventType type, int fingerId, Vector2 position) {
        Feed(InputEvent::Finger(type, fingerId, position));
    }

    // A source polled at the start of every input phase (it usually calls Feed).
    static Connection AddSource(std::function<void()> poll);
    // Raised after each frame's events are applied.
    static Event<>& afterApply();

    // Applies one frame of input now (the input phase calls it; tests without the engine may).
    static void ApplyFrame();
    // Forgets all state and queued events; Engine::Reset does it once Install ran. Sources and
    // listeners stay connected.
    static void Reset();

    // Text copied by the player. The window installs the system clipboard; by default it lives
    // in memory.
    class Clipboard {
    public:
        static std::string Get();
        static void Set(std::string_view text);
        // Pass empty functions to return to the in-memory clipboard.
        static void SetBackend(std::function<std::string()> get, std::function<void(std::string_view)> set);
    };
};

}  // namespace sq

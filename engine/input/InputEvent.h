#pragma once
// One raw event from an input source (the window, a scripted source, a test). Sources hand
// them to Input::Feed; the engine applies them at the input phase of the next frame.
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace sq {

enum class InputEventType {
    KeyDown,
    KeyUp,
    Text,  // typed characters (UTF-8), for text fields
    MouseMove,
    MouseDown,  // `button`: 0 left, 1 right, 2 middle
    MouseUp,
    MouseScroll,  // `position` holds the wheel delta
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;
    int fingerId = 0;
    Vector2 position;  // pixels, origin bottom-left
    std::string text;

    static InputEvent Key(KeyCode k, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.key = k;
        return e;
    }
    static InputEvent Typed(std::string utf8) {
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = std::move(utf8);
        return e;
    }
    static InputEvent Mouse(InputEventType type, Vector2 position, int button = 0) {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.button = button;
        return e;
    }
    static InputEvent Finger(InputEventType type, int fingerId, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.fingerId = fingerId;
        e.position = position;
        return e;
    }
};

}  // namespace sq

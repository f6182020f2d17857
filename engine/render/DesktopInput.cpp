/*
 * Turns SDL events into engine input and application state in two steps. The mapper translates an
 * event into zero or one action, keeping the window sizes, the minimised flag and the fingers now
 * down; ApplyDesktopAction then hands that action to Input, Engine or Screen. DesktopInput ties
 * the two together: its constructor sets the sizes before it registers Pump as an input source,
 * and Pump drains SDL's queue one event at a time.
 */
#include "engine/render/DesktopInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/GlWindow.h"

namespace sq {

// Sizes are held at 1 or more because ToPixels and the resize case divide by the window size.
void DesktopEventMapper::SetSizes(int ww, int wh, int pw, int ph) {
    windowW_ = std::max(1, ww), windowH_ = std::max(1, wh), pixelW_ = std::max(1, pw),
    pixelH_ = std::max(1, ph);
}

// Scales to pixels and flips y, as SDL counts down from the top. With an 800x600 window and
// 1600x1200 pixels, (100, 50) becomes (200, 1100).
Vector2 DesktopEventMapper::ToPixels(float x, float y) const {
    float sx = float(pixelW_) / float(windowW_), sy = float(pixelH_) / float(windowH_);
    return {x * sx, float(pixelH_) - y * sy};
}

// Gives a new finger the lowest free number: with 0 and 2 in use, the next gets 1. Returns -1 for
// an unknown finger when `allocate` is false.
int DesktopEventMapper::FingerIndex(int64_t sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == id; }))
        ++id;
    fingers_[sdlFinger] = id;
    return id;
}

KeyCode KeyCodeFromSdl(int32_t k) {
    // Printable keys share their ASCII value with KeyCode.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9) || k == SDLK_SPACE || k == SDLK_COMMA ||
        k == SDLK_MINUS || k == SDLK_PERIOD || k == SDLK_SLASH || k == SDLK_BACKSPACE || k == SDLK_TAB ||
        k == SDLK_RETURN || k == SDLK_ESCAPE || k == SDLK_DELETE)
        return KeyCode(k);
    // Both ranges are consecutive, so the offset carries over: F3 is F1 plus 2. Keypad 0 comes
    // after 9 in SDL's order and needs its own case below.
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MENU:
            return KeyCode::Menu;
        // Map drops keys that end up here.
        default:
            return KeyCode::None;
    }
}

void DesktopEventMapper::Map(const SDL_Event& e, std::vector<DesktopAction>& out) {
    auto input = [&](InputEvent ev) {
        DesktopAction a;
        a.input = std::move(ev);
        out.push_back(std::move(a));
    };
    auto action = [&](DesktopAction::Kind kind, bool on) {
        DesktopAction a;
        a.kind = kind;
        a.on = on;
        out.push_back(a);
    };
    switch (e.type) {
        case SDL_QUIT:
            return action(DesktopAction::Kind::Quit, true);
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return action(DesktopAction::Kind::Quit, true);
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return action(DesktopAction::Kind::Focus, true);
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return action(DesktopAction::Kind::Focus, false);
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag keeps pauses paired. Restored also arrives when a maximised window
                    // returns to normal size, and without the flag that would send an unpause with
                    // no pause before it.
                    if (minimised_) return;
                    minimised_ = true;
                    return action(DesktopAction::Kind::Pause, true);
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (!minimised_) return;
                    minimised_ = false;
                    return action(DesktopAction::Kind::Pause, false);
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // Pixels follow the window in proportion (the high-DPI factor stays).
                    float fx = float(pixelW_) / float(windowW_), fy = float(pixelH_) / float(windowH_);
                    int w = e.window.data1, h = e.window.data2;
                    // With 1600 pixels for a window 800 wide the factor is 2, so a new width of
                    // 1000 gives 2000 pixels. Adding 0.5 rounds to the nearest pixel.
                    SetSizes(w, h, int(float(w) * fx + 0.5f), int(float(h) * fy + 0.5f));
                    DesktopAction a;
                    a.kind = DesktopAction::Kind::Resize;
                    a.width = pixelW_, a.height = pixelH_;
                    out.push_back(a);
                    return;
                }
                default:
                    return;
            }
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches and marks them with this id. The finger
            // events below already cover those, so letting them through would report a touch
            // twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            return input(
                InputEvent::Mouse(InputEventType::MouseMove, ToPixels(float(e.motion.x), float(e.motion.y))));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            // Extra buttons, such as the side ones, are ignored.
            if (button < 0) return;
            auto type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
            return input(InputEvent::Mouse(type, ToPixels(float(e.button.x), float(e.button.y)), button));
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports its values with the opposite sign; the factor turns them
            // back. A scroll event carries these amounts in place of a position.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return input(InputEvent::Mouse(InputEventType::MouseScroll,
                                           {float(e.wheel.x) * dir, float(e.wheel.y) * dir}));
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            // Only a press may claim a number.
            int id = FingerIndex(int64_t(e.tfinger.fingerId), down);
            if (id < 0) return;  // a finger that went down before we looked
            // Finger positions run from 0 to 1 across the window, so they skip ToPixels. With y
            // counted from the top, 0.25 of 1200 pixels becomes 900 from the bottom.
            Vector2 p{e.tfinger.x * float(pixelW_), (1.0f - e.tfinger.y) * float(pixelH_)};
            auto type = down                     ? InputEventType::TouchDown
                        : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                 : InputEventType::TouchMove;
            // The number was read above, so the release still carries it; erasing the entry frees
            // it for the next finger.
            if (e.type == SDL_FINGERUP) fingers_.erase(int64_t(e.tfinger.fingerId));
            return input(InputEvent::Finger(type, id, p));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return;
            return input(InputEvent::Key(k, e.type == SDL_KEYDOWN));
        }
        // Text comes as its own event, separate from the key presses, so typing a letter can add
        // both a key and a text action.
        case SDL_TEXTINPUT:
            return input(InputEvent::Typed(e.text.text));
        default:
            return;
    }
}

void ApplyDesktopAction(const DesktopAction& a) {
    switch (a.kind) {
        case DesktopAction::Kind::Input:
            Input::Feed(a.input);
            break;
        case DesktopAction::Kind::Quit:
            Engine::RequestQuit();
            break;
        case DesktopAction::Kind::Focus:
            Engine::SetApplicationFocus(a.on);
            break;
        case DesktopAction::Kind::Pause:
            Engine::SetApplicationPause(a.on);
            break;
        case DesktopAction::Kind::Resize:
            Screen::SetSize(a.width, a.height);
            Screen::ClearSafeArea();  // a desktop window has no notch: all of it is safe
            break;
    }
}

// Sets the mapper and Screen from the same sizes before any event is pumped, so the first
// positions are already scaled correctly.
DesktopInput::DesktopInput(GlWindow& window) {
    int ww, wh, pw, ph;
    SDL_GetWindowSize(window.sdl(), &ww, &wh);
    window.DrawableSize(pw, ph);
    mapper_.SetSizes(ww, wh, pw, ph);
    Screen::SetSize(pw, ph);
    Screen::ClearSafeArea();
    Input::Install();
    // The callback keeps `this`, so the object must stay at its address while the source is
    // connected.
    source_ = Input::AddSource([this] { Pump(); });
}

DesktopInput::~DesktopInput() = default;

// Each event is applied before the next is mapped, which keeps their order. The action list is a
// member so that its memory is reused between events.
void DesktopInput::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        actions_.clear();
        mapper_.Map(e, actions_);
        for (const DesktopAction& a : actions_)
            ApplyDesktopAction(a);
    }
}

}  // namespace sq

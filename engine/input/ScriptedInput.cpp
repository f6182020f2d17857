/*
 * Turns chained calls into timed input events and feeds each one to Input once its frame comes.
 * The builder methods write at cursor_ through Add, which keeps steps_ sorted, and Poll, run at
 * the start of each input phase, sends the due steps and moves next_ on. Calls share the cursor,
 * the chosen pointer and the last position, so a MoveTo starts where the previous Down or MoveTo
 * ended.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace sq {

ScriptedInput::ScriptedInput() : cursor_(Time::frameCount() + 1) {
    Input::Install();
    source_ = Input::AddSource([this] { Poll(); });
}

// source_ is the last member, so it is destroyed first: polling is disconnected before steps_ goes
// away.
ScriptedInput::~ScriptedInput() = default;

ScriptedInput& ScriptedInput::Now() {
    cursor_ = Time::frameCount() + 1;
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    cursor_ += std::max(0, frames);
    return *this;
}

// May jump backwards, since Add sorts the step in; a frame already past runs at the next poll.
ScriptedInput& ScriptedInput::AtFrame(int frame) {
    cursor_ = frame;
    return *this;
}

ScriptedInput& ScriptedInput::UseFinger(int fingerId) {
    mouse_ = false;
    pointer_ = fingerId;
    return *this;
}

ScriptedInput& ScriptedInput::UseMouse(int button) {
    mouse_ = true;
    pointer_ = button;
    return *this;
}

ScriptedInput& ScriptedInput::Down(Vector2 p) {
    position_ = p;
    if (mouse_) {
        // The move goes in first, so the mouse is at p before the button goes down.
        Add(cursor_, InputEvent::Mouse(InputEventType::MouseMove, p));
        Add(cursor_, InputEvent::Mouse(InputEventType::MouseDown, p, pointer_));
    } else {
        Add(cursor_, InputEvent::Finger(InputEventType::TouchDown, pointer_, p));
    }
    ++cursor_;
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Vector2 p, int frames) {
    frames = std::max(1, frames);
    Vector2 from = position_;
    for (int i = 1; i <= frames; ++i) {
        Vector2 at = from + (p - from) * (float(i) / float(frames));
        Add(cursor_++, mouse_ ? InputEvent::Mouse(InputEventType::MouseMove, at)
                              : InputEvent::Finger(InputEventType::TouchMove, pointer_, at));
    }
    position_ = p;
    return *this;
}

ScriptedInput& ScriptedInput::Up() {
    Add(cursor_++, mouse_ ? InputEvent::Mouse(InputEventType::MouseUp, position_, pointer_)
                          : InputEvent::Finger(InputEventType::TouchUp, pointer_, position_));
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    Add(cursor_++, InputEvent::Key(key, true));
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    Add(cursor_++, InputEvent::Key(key, false));
    return *this;
}

// With the cursor at 10 and holdFrames 3, the key goes down at 10 and up at 13, and the cursor
// ends at 14.
ScriptedInput& ScriptedInput::Press(KeyCode key, int holdFrames) {
    Add(cursor_, InputEvent::Key(key, true));
    cursor_ += std::max(1, holdFrames);
    Add(cursor_++, InputEvent::Key(key, false));
    return *this;
}

ScriptedInput& ScriptedInput::Type(std::string utf8) {
    Add(cursor_++, InputEvent::Typed(std::move(utf8)));
    return *this;
}

// Keeps the chosen pointer and last position. A press already fed gets no release from here.
void ScriptedInput::Clear() {
    steps_.clear();
    next_ = 0;
    cursor_ = Time::frameCount() + 1;
}

// The search starts at next_ so that nothing lands among steps already fed; equal frames keep call
// order.
void ScriptedInput::Add(int frame, InputEvent e) {
    // Steps for a frame already past run at the next input phase, in order.
    auto at = std::upper_bound(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(), frame,
                               [](int f, const Step& s) { return f < s.frame; });
    steps_.insert(at, Step{frame, std::move(e)});
}

void ScriptedInput::Poll() {
    const int now = Time::frameCount();
    while (next_ < steps_.size() && steps_[next_].frame <= now)
        Input::Feed(steps_[next_++].event);
    if (Done()) {
        steps_.clear();
        next_ = 0;
    }
}

}  // namespace sq

/*
 * Collects input events and turns them, once per frame, into state that game code can poll. Feed
 * queues an event; ApplyFrame clears the last frame's edges, polls the sources, applies waiting
 * and new events in order, mirrors a finger onto the mouse and then notifies listeners. A press
 * and a release of the same key or button never land in one frame: the later one is deferred, so
 * polling code sees both. Only the queue is locked; the rest of the state belongs to the thread
 * that runs ApplyFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <mutex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sq {

namespace {

constexpr int kMouseButtons = 3;

struct InputState {
    // `held` lasts until release, while `down` and `up` are edges that last one frame.
    std::bitset<kKeyCodeLimit> held, down, up;
    std::mutex queueLock;
    std::vector<InputEvent> queue;     // fed since the last input phase
    std::vector<InputEvent> deferred;  // second transitions of a channel, for the next frame
    std::vector<InputEvent> scratch;
    std::vector<Touch> touches;
    std::vector<int> endedThisFrame;  // fingers lifted this frame (their touch is still listed)
    Vector2 mousePos;
    bool mouseHeld[kMouseButtons] = {}, mouseDown[kMouseButtons] = {}, mouseUp[kMouseButtons] = {};
    Vector2 scroll;
    bool mouseFromTouch = false;
    bool mousePresent = false;  // a real mouse sent events
    int mouseFinger = -1;       // the finger that drives the mouse state
    std::string typed;
    Event<> sources;
    Event<> applied;
    Connection phase, reset;
    std::string clipboard;
    std::function<std::string()> clipboardGet;
    std::function<void(std::string_view)> clipboardSet;
};

InputState& S() {
    // Never deleted, so input calls made during static destruction still find it.
    static InputState* s = new InputState();
    return *s;
}

bool ValidKey(KeyCode k) {
    int v = static_cast<int>(k);
    // The bitsets do not check their index in operator[], so this test has to come before each
    // access with a caller's key.
    return v > 0 && v < kKeyCodeLimit;
}

Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void BeginFrame() {
    InputState& s = S();
    s.down.reset();
    s.up.reset();
    for (int b = 0; b < kMouseButtons; ++b)
        s.mouseDown[b] = s.mouseUp[b] = false;
    s.scroll = {};
    s.typed.clear();
    // A lifted finger stays listed for the frame it ended in and goes here. This must come before
    // the loop below, which would turn it back into a Stationary touch.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    s.endedThisFrame.clear();
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void SetMouseButton(int b, bool pressed) {
    InputState& s = S();
    s.mouseHeld[b] = pressed;
    (pressed ? s.mouseDown : s.mouseUp)[b] = true;
    // The button is also written as a key, so GetKey with a mouse key code agrees with
    // GetMouseButton. Callers make sure `b` is in range.
    size_t key = static_cast<size_t>(KeyCode::Mouse0) + b;
    s.held[key] = pressed;
    (pressed ? s.down : s.up)[key] = true;
}

// Applies one event; false when it must wait for the next frame.
bool Apply(const InputEvent& e) {
    InputState& s = S();
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            if (!ValidKey(e.key)) return true;
            size_t k = static_cast<size_t>(e.key);
            bool press = e.type == InputEventType::KeyDown;
            // A press waits if the key was released this frame, and a release waits if it was
            // pressed. A tap that arrives whole is thus down in this frame and up in the next.
            if (press ? s.up[k] : s.down[k]) return false;
            if (s.held[k] == press) return true;  // repeat or stray release
            s.held[k] = press;
            (press ? s.down : s.up)[k] = true;
            return true;
        }
        case InputEventType::Text:
            s.typed += e.text;
            return true;
        case InputEventType::MouseScroll:
            s.scroll += e.position;
            return true;
        case InputEventType::MouseMove:
            s.mouseFromTouch = false;
            s.mousePresent = true;
            s.mousePos = e.position;
            return true;
        case InputEventType::MouseDown:
        case InputEventType::MouseUp: {
            if (e.button < 0 || e.button >= kMouseButtons) return true;
            bool press = e.type == InputEventType::MouseDown;
            // Same rule as for keys; a deferred click does not move the pointer yet either,
            // because its position is applied along with it.
            if (press ? s.mouseUp[e.button] : s.mouseDown[e.button]) return false;
            s.mouseFromTouch = false;
            s.mousePresent = true;
            s.mousePos = e.position;
            if (s.mouseHeld[e.button] != press) SetMouseButton(e.button, press);
            return true;
        }
        case InputEventType::TouchDown: {
            // The finger id is being reused while its ended touch is still listed. This test must
            // precede FindTouch, which would find the old touch and drop the new press.
            if (std::count(s.endedThisFrame.begin(), s.endedThisFrame.end(), e.fingerId)) return false;
            if (FindTouch(e.fingerId)) return true;
            Touch t;
            t.fingerId = e.fingerId;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            s.touches.push_back(t);
            return true;
        }
        case InputEventType::TouchMove: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) return true;
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
            // Moves add up over the frame: from x = 10, events at 14 and 19 give a delta of 9.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // Began survives a move in the same frame, so code waiting for the start of a touch
            // does not miss it.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        }
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) return true;
            // A finger that landed this frame stays Began until the next one; its lift is applied
            // then.
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
                t->phase == TouchPhase::Canceled)
                return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            s.endedThisFrame.push_back(e.fingerId);
            return true;
        }
    }
    return true;
}

// The channel an event belongs to; later events of a channel with a deferred event wait too.
int Channel(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return static_cast<int>(e.key);
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            return 1000 + e.button;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            return 2000 + e.fingerId;
        // Text, scrolling and mouse moves have no channel, since Apply never defers them.
        default:
            return -1;
    }
}

// The first finger down drives mouse button 0, unless a real mouse holds it.
void MirrorTouchOnMouse() {
    InputState& s = S();
    // A real mouse holding button 0 keeps it; a new finger cannot take the button over.
    if (s.mouseFinger < 0 && !(s.mouseHeld[0] && !s.mouseFromTouch)) {
        for (auto& t : s.touches)
            if (t.phase == TouchPhase::Began) {
                s.mouseFinger = t.fingerId;
                s.mouseFromTouch = true;
                s.mousePos = t.position;
                SetMouseButton(0, true);
                return;
            }
    }
    if (s.mouseFinger < 0) return;
    Touch* t = FindTouch(s.mouseFinger);
    if (!t) {
        s.mouseFinger = -1;
        return;
    }
    s.mousePos = t->position;
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        // A real mouse may have released the button already; the test avoids a second release
        // edge.
        if (s.mouseHeld[0]) SetMouseButton(0, false);
        s.mouseFinger = -1;
    }
}

}  // namespace

void Input::Install() {
    InputState& s = S();
    // Both connections are made only when not already live, so several components can call this
    // and ApplyFrame still runs once per phase.
    if (!s.reset.Connected()) s.reset = Engine::OnReset([] { Reset(); });
    if (s.phase.Connected()) return;
    s.phase = Engine::OnPhase(FramePhase::Input, [] { ApplyFrame(); });
}

void Input::ApplyFrame() {
    InputState& s = S();
    BeginFrame();
    // Sources run before the queue is taken, so what they feed counts in this frame. They must run
    // outside the lock, because Feed takes the same non-recursive mutex.
    s.sources.Invoke();
    s.scratch.clear();
    // Deferred events go ahead of newer ones to keep each channel in order, and the swap leaves
    // `deferred` empty for the loop to refill.
    s.scratch.swap(s.deferred);
    {
        std::lock_guard lock(s.queueLock);
        s.scratch.insert(s.scratch.end(), s.queue.begin(), s.queue.end());
        s.queue.clear();
    }
    // For down, up, down on one key, the first down applies and the up is deferred. Without this
    // set the second down would look like a repeat and be lost; with it, the three events take
    // effect in three successive frames.
    std::set<int> blocked;
    for (const InputEvent& e : s.scratch) {
        int ch = Channel(e);
        if (ch >= 0 && blocked.count(ch)) {
            s.deferred.push_back(e);
            continue;
        }
        if (!Apply(e)) {
            s.deferred.push_back(e);
            if (ch >= 0) blocked.insert(ch);
        }
    }
    s.scratch.clear();
    MirrorTouchOnMouse();
    // Comes last so that listeners see the finished state, including the mouse driven by touch.
    s.applied.Invoke();
}

// Drops held keys and touches without producing release edges. Sources, listeners, the phase
// connection and the clipboard backend stay in place.
void Input::Reset() {
    InputState& s = S();
    {
        std::lock_guard lock(s.queueLock);
        s.queue.clear();
    }
    s.deferred.clear();
    s.held.reset();
    s.down.reset();
    s.up.reset();
    s.touches.clear();
    s.endedThisFrame.clear();
    s.mousePos = {};
    for (int b = 0; b < kMouseButtons; ++b)
        s.mouseHeld[b] = s.mouseDown[b] = s.mouseUp[b] = false;
    s.scroll = {};
    s.mouseFromTouch = false;
    s.mousePresent = false;
    s.mouseFinger = -1;
    s.typed.clear();
    s.clipboard.clear();
}

// Can be called from other threads; the event has no effect on polled state until the next
// ApplyFrame.
void Input::Feed(const InputEvent& event) {
    InputState& s = S();
    std::lock_guard lock(s.queueLock);
    s.queue.push_back(event);
}

Connection Input::AddSource(std::function<void()> poll) {
    return S().sources.Connect(std::move(poll));
}
Event<>& Input::afterApply() {
    return S().applied;
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && S().held[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && S().down[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && S().up[static_cast<size_t>(key)];
}
bool Input::anyKey() {
    // Includes mouse buttons, and so a finger acting as button 0, because SetMouseButton writes
    // the same bits.
    return S().held.any();
}
bool Input::anyKeyDown() {
    return S().down.any();
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseUp[b];
}
Vector3 Input::mousePosition() {
    return {S().mousePos.x, S().mousePos.y, 0};
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::mouseFromTouch() {
    return S().mouseFromTouch;
}
bool Input::mousePresent() {
    return S().mousePresent;
}

int Input::touchCount() {
    // Counts fingers lifted this frame as well, so a count above zero does not mean one is still
    // down.
    return static_cast<int>(S().touches.size());
}
const std::vector<Touch>& Input::touches() {
    // This is the live list, which the next ApplyFrame changes; copy it to keep touches across
    // frames.
    return S().touches;
}
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
                        std::to_string(t.size()) + "); check Input::touchCount() first");
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

const std::string& Input::inputString() {
    // Holds this frame's text only, and the reference sees it cleared when the next frame begins.
    return S().typed;
}

std::string Input::Clipboard::Get() {
    InputState& s = S();
    return s.clipboardGet ? s.clipboardGet() : s.clipboard;
}

void Input::Clipboard::Set(std::string_view text) {
    InputState& s = S();
    if (s.clipboardSet)
        s.clipboardSet(text);
    else
        s.clipboard = text;
}

void Input::Clipboard::SetBackend(std::function<std::string()> get,
                                  std::function<void(std::string_view)> set) {
    InputState& s = S();
    // Each direction falls back to the internal string on its own. Supplying just `set` would send
    // text to the backend while Get still reads the internal copy, so pass both or neither.
    s.clipboardGet = std::move(get);
    s.clipboardSet = std::move(set);
}

}  // namespace sq

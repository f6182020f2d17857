#pragma once
// A scripted input source for tests and the autoplay: presses, drags, taps and keys queued
// for given frames. Steps run one after another from a cursor (a frame number, as
// Time::frameCount() reads during that frame); each step moves the cursor past itself.
//
//   ScriptedInput in;                       // cursor: the next frame
//   in.Tap({100, 200}).Wait(10).Drag({50, 50}, {150, 50}, 8);
//   in.AtFrame(120).Press(KeyCode::Escape);
//   in.UseMouse().Down({10, 10}).MoveTo({40, 10}, 3);   // held until Up()
//
// Pointer steps use finger 0 unless UseFinger/UseMouse says otherwise. The source stops
// feeding when it is destroyed.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace sq {

class ScriptedInput {
public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Cursor moves.
    ScriptedInput& Now();  // the next frame
    ScriptedInput& Wait(int frames);
    ScriptedInput& AtFrame(int frame);
    int cursor() const { return cursor_; }

    // Which pointer the following pointer steps use.
    ScriptedInput& UseFinger(int fingerId);
    ScriptedInput& UseMouse(int button = 0);

    // Pointer steps. Down and Up take one frame; MoveTo spreads the way over `frames` frames.
    ScriptedInput& Down(Vector2 position);
    ScriptedInput& MoveTo(Vector2 position, int frames = 1);
    ScriptedInput& Up();
    ScriptedInput& Tap(Vector2 position) { return Down(position).Up(); }
    ScriptedInput& Drag(Vector2 from, Vector2 to, int frames) { return Down(from).MoveTo(to, frames).Up(); }

    // Keys: Press holds the key for `holdFrames` frames.
    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    ScriptedInput& Press(KeyCode key, int holdFrames = 1);
    ScriptedInput& Type(std::string utf8);

    // Nothing left to feed.
    bool Done() const { return next_ >= steps_.size(); }
    void Clear();

private:
    struct Step {
        int frame;
        InputEvent event;
    };
    void Add(int frame, InputEvent e);
    void Poll();

    std::vector<Step> steps_;  // sorted by frame, stable
    size_t next_ = 0;
    int cursor_ = 0;
    bool mouse_ = false;
    int pointer_ = 0;  // finger id or mouse button
    Vector2 position_;
    ScopedConnection source_;
};

}  // namespace sq

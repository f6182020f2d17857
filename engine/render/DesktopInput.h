#pragma once
// The desktop window's events, mapped to what the engine understands:
//   mouse (left, right, middle, wheel)  mouse input, which Input also reports as a touch
//   touch screen fingers                touches (finger ids kept small and reused)
//   keys and typed text                 keys (repeats dropped) and text
//   window close / quit                 quit request
//   focus gained / lost                 application focus
//   minimised / restored                application pause
//   resized                             Screen size, orientation and safe area
// Positions become pixels with the origin at the bottom-left. The mapping is plain (testable
// without a display); DesktopInput pumps SDL at every input phase and applies it.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace sq {

struct DesktopAction {
    enum class Kind { Input, Quit, Focus, Pause, Resize };
    Kind kind = Kind::Input;
    InputEvent input;           // Kind::Input
    bool on = false;            // Focus: gained; Pause: paused
    int width = 0, height = 0;  // Resize: pixels
};

class DesktopEventMapper {
public:
    // Window size in SDL's coordinates and the drawable size in pixels (they differ on
    // high-DPI screens).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Appends what `event` means; events of no interest add nothing.
    void Map(const SDL_Event& event, std::vector<DesktopAction>& out);

private:
    Vector2 ToPixels(float x, float y) const;
    int FingerIndex(int64_t sdlFinger, bool allocate);
    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    bool minimised_ = false;
    std::map<int64_t, int> fingers_;
};

KeyCode KeyCodeFromSdl(int32_t sdlKeycode);

// Applies one action to the engine (Input, Engine, Screen).
void ApplyDesktopAction(const DesktopAction& action);

class GlWindow;

class DesktopInput {
public:
    // Pumps the window's events at every input phase from now on; sets Screen's size at once.
    explicit DesktopInput(GlWindow& window);
    ~DesktopInput();

private:
    DesktopEventMapper mapper_;
    std::vector<DesktopAction> actions_;
    ScopedConnection source_;
    void Pump();
};

}  // namespace sq

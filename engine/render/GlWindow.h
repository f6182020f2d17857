#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, resizable, vsync off unless asked.
#include <memory>
#include <string>

struct SDL_Window;

namespace sq {

struct WindowOptions {
    std::string title = "Sea Quarry";
    int width = 1280, height = 720;
    bool vsync = false;
    bool hidden = false;  // tests under Xvfb
};

class GlWindow {
public:
    // Opens the window; nullptr and a log line saying why (no display, no GL 3.3) on failure.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Pixels of the GL surface (may differ from the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void Swap();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace sq

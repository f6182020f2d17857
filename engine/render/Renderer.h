#pragma once
// The renderer interface and the one renderer the engine draws with. Installed, it draws at
// FramePhase::Render of every frame: the scene's cameras (meshes, 3D text, particles), then the
// UI; then pending screenshots are written and the frame is shown.
//   null  draws nothing (tests, --headless); screenshots fail with a clear line.
//   gl    SDL2 window with OpenGL 3.3 core (GlRenderer.h).
#include <memory>
#include <string>

#include "engine/render/Png.h"

namespace sq {

enum class RendererBackend { Null, Gl };

// What the last frame drew: every draw call, and the meshes (one by one or merged) with their
// triangles.
struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;   // renderers drawn, in a merged batch or alone
    int meshesCulled = 0;  // renderers outside the view, alone or in a batch
    int triangles = 0;     // of the meshes drawn
    int batchesDrawn = 0;  // merged static batches among the draw calls
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual RendererBackend backend() const = 0;
    // Draws the frame into the back buffer.
    virtual void Render() = 0;
    // Reads what Render() drew (top row first); false when there is no frame to read.
    virtual bool ReadFrame(PixelImage& out) = 0;
    // Shows the drawn frame.
    virtual void Present() = 0;
    virtual RenderStats stats() const { return {}; }
};

class NullRenderer : public IRenderer {
public:
    RendererBackend backend() const override { return RendererBackend::Null; }
    void Render() override {}
    bool ReadFrame(PixelImage&) override { return false; }
    void Present() override {}
};

class Renderer {
public:
    // Makes `renderer` the one that draws, replacing (and destroying) the previous one.
    static void Install(std::unique_ptr<IRenderer> renderer);
    // Removes the renderer (and closes its window).
    static void Shutdown();
    static IRenderer* Current();
    // Milliseconds the last frame spent in Render, screenshots and Present.
    static double lastFrameMilliseconds();
    // Draws one frame now, as the Render phase does (the phase hook calls this).
    static void DrawFrame();
};

// Screenshots of the current frame: requested any time, written once the frame is drawn.
class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& path);
    // Requests waiting for the next drawn frame.
    static size_t pendingCount();
    // Writes every pending request from `renderer`'s frame; false when any failed (logged).
    static bool WritePending(IRenderer& renderer);
};

// Every component type of this module, so content can name them.
void RegisterRenderTypes();

}  // namespace sq

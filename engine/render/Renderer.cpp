/*
 * Holds the engine's single renderer and runs a frame through it in a fixed order: draw, write
 * queued screenshots, present. Renderer and ScreenCapture share one state object: a screenshot
 * request merely queues a path, and DrawFrame passes the queue on while the finished frame can
 * still be read. The drawing hook is connected on the first Install and stays until Shutdown.
 */
#include "engine/render/Renderer.h"
#include "engine/render/SampleSway.h"

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SampleCameraController.h"
#include "engine/render/TextMesh.h"

namespace sq {

namespace {
struct State {
    std::unique_ptr<IRenderer> renderer;
    ScopedConnection phase;
    double lastMs = 0;
    std::vector<std::string> screenshots;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Renderer::Install(std::unique_ptr<IRenderer> renderer) {
    // Clearing first means Current() returns null, not the new renderer, while the old one's
    // destructor runs.
    S().renderer.reset();
    S().renderer = std::move(renderer);
    // Replacing a renderer reuses the live hook; a second connection would draw the frame twice.
    if (!S().phase.Connected()) S().phase = Engine::OnPhase(FramePhase::Render, [] { DrawFrame(); });
}

void Renderer::Shutdown() {
    S().phase.Disconnect();
    S().renderer.reset();
}

IRenderer* Renderer::Current() {
    return S().renderer.get();
}

double Renderer::lastFrameMilliseconds() {
    return S().lastMs;
}

void Renderer::DrawFrame() {
    IRenderer* r = S().renderer.get();
    if (!r) return;
    auto start = std::chrono::steady_clock::now();
    r->Render();
    if (!S().screenshots.empty()) ScreenCapture::WritePending(*r);
    r->Present();
    // With no renderer DrawFrame returns before this, so the previous time stays.
    S().lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    S().screenshots.push_back(path);
}

size_t ScreenCapture::pendingCount() {
    return S().screenshots.size();
}

bool ScreenCapture::WritePending(IRenderer& renderer) {
    std::vector<std::string> paths;
    // The swap empties the queue up front, so a request that fails is dropped and not tried again
    // next frame.
    paths.swap(S().screenshots);
    if (paths.empty()) return true;
    // Read back once and shared by all the paths.
    PixelImage frame;
    if (!renderer.ReadFrame(frame)) {
        for (auto& p : paths)
            Debug::LogError(
                "ScreenCapture: no screenshot written to " + p +
                ": this renderer has no frame to read (the null renderer draws nothing; run with a window)");
        return false;
    }
    bool ok = true;
    // One path that fails does not stop the others from being written.
    for (auto& p : paths) {
        if (WritePng(p, frame))
            Debug::Log("ScreenCapture: wrote " + p);
        else
            ok = false;
    }
    return ok;
}

void RegisterRenderTypes() {
    MeshRenderer::StaticType();
    Light::StaticType();
    TextMesh::StaticType();
    SceneRenderSettings::StaticType();
    BlobShadow::StaticType();
    SampleCameraController::StaticType();
    SampleSway::StaticType();
}

}  // namespace sq

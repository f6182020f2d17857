#pragma once
// The OpenGL 3.3 core backend. Each frame, for every enabled camera by depth: clear to the
// camera's background (tinted by the sea's depth where the camera is), opaque meshes culled to
// the view (those that hold still merged into static batches), transparent meshes back to front, 3D text and
// particles; then the UI in canvas order with scroll-view clipping. Lighting, fog, the depth tint and the
// grade are evaluated per vertex: cheap enough for Mesa's software renderer at 1280x720 and 60 frames per
// second.
#include <memory>

#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"

namespace sq {

class GlRenderer : public IRenderer {
public:
    // Opens the window and builds shaders and meshes; nullptr (logged) on failure.
    static std::unique_ptr<GlRenderer> Create(const WindowOptions& options);
    ~GlRenderer() override;

    RendererBackend backend() const override { return RendererBackend::Gl; }
    void Render() override;
    bool ReadFrame(PixelImage& out) override;
    void Present() override;
    RenderStats stats() const override;
    // Opaque meshes that hold still are merged per material and cell (StaticBatch.h); on by
    // default. Off draws each renderer alone, as a reference for the merged picture.
    void SetStaticBatching(bool on);
    bool staticBatching() const;

    GlWindow& window();

private:
    GlRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sq

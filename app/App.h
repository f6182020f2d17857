#pragma once
// The seaquarry application: opens the window (or runs headless), loads the first scene and
// runs frames until the player quits or a --frames / --seconds limit is reached.
#include <string>

#include "app/AppOptions.h"

namespace sq::app {

// The gameplay scene.
inline constexpr const char* kMapScene = "Map";
// The first scene of a normal start: it prepares the saved state, asks for consent where
// needed and opens the map through map switching.
inline constexpr const char* kLoadingScene = "LoadingScene";

// Returns the process exit code.
int RunApp(const AppOptions& options);

// Touches every type of the engine, the framework and the game, so content can name them.
void RegisterAppTypes();

// Frame timing for --report-fps.
struct FrameReport {
    int frames = 0;
    double wallSeconds = 0;
    double firstFrameMs = 0;           // start-up work (shaders, meshes, the scene) lands here
    double steadySeconds = 0;          // wall time after the first frame
    double logicMs = 0, renderMs = 0;  // sums over the frames after the first
    double worstMs = 0;                // of the frames after the first
    // Sums over the frames after the first: what the renderer drew, and the frames whose camera
    // was under the sea (a dive, the busiest view) with their wall time.
    double drawCalls = 0, triangles = 0;
    int underwaterFrames = 0;
    double underwaterSeconds = 0, underwaterDrawCalls = 0, underwaterTriangles = 0;
    std::string Format() const;
    // The second report line: the dive's frame rate and the draw calls per frame.
    std::string FormatDrawing() const;
};

}  // namespace sq::app

// The shipped island in a real window under Xvfb (Mesa's software GL), drawn twice in the same
// frame: with the props that hold still merged into static batches, and with every renderer
// drawn alone. The merged picture has fewer draw calls and the same pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DesktopInput.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/resources/Resources.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/AwakeStatic.h"
#include "game/core/GameStateManager.h"
#include "game/economy/InventoryManager.h"
#include "tests/support/Xvfb.h"

namespace sq::app {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// The island as the app opens it, from an empty data folder, in a 1280x720 window.
GlRenderer* OpenIsland(const fs::path& data, std::unique_ptr<DesktopInput>& input) {
    fs::remove_all(data);
    fs::create_directories(data);
    Engine::Reset();
    Input::Reset();
    Physics::ResetState();
    Resources::ClearCache();
    SaveManagerPackage::GameStateManager::ResetForTests();
    Game::InventoryManager::ResetForTests();
    ZUV::ADS::AdsManager::ResetForTests();
    RegisterAppTypes();
    if (!PlayerPrefs::Open((data / "prefs.sqlite").string())) return nullptr;
    Audio::Init(AudioBackend::Null);
    WindowOptions w;
    w.width = 1280, w.height = 720;
    auto gl = GlRenderer::Create(w);
    if (!gl) return nullptr;
    GlRenderer* renderer = gl.get();
    input = std::make_unique<DesktopInput>(gl->window());
    Renderer::Install(std::move(gl));
    SaveManagerPackage::GameStateManager::GameState();
    Game::InventoryManager::Load();
    if (!ZUV::AwakeStatic::HasRun(ZUV::StartupStage::BeforeFirstScene))
        ZUV::AwakeStatic::RunStage(ZUV::StartupStage::BeforeFirstScene);
    Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
    Resources::InstallSceneProvider();
    Resources::LoadBuildSettings();
    SceneManager::LoadScene("Map");
    Engine::Tick(kFrame);
    if (!ZUV::AwakeStatic::HasRun(ZUV::StartupStage::AfterFirstScene))
        ZUV::AwakeStatic::RunStage(ZUV::StartupStage::AfterFirstScene);
    return renderer;
}

void CloseIsland(const fs::path& data, std::unique_ptr<DesktopInput>& input) {
    Engine::Reset();
    input.reset();
    PlayerPrefs::Close();
    Renderer::Shutdown();
    Audio::Shutdown();
    SaveManagerPackage::GameStateManager::ResetForTests();
    Game::InventoryManager::ResetForTests();
    ZUV::ADS::AdsManager::ResetForTests();
    fs::remove_all(data);
}

// DISPLAY names the test's own Xvfb while the test runs, and what it named before afterwards.
struct DisplayFor {
    explicit DisplayFor(const std::string& display) {
        if (const char* d = std::getenv("DISPLAY")) before = d;
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~DisplayFor() {
        if (before.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", before.c_str(), 1);
    }
    std::string before;
};

TEST(WindowStaticBatch, TheMergedIslandHasFewerDrawCallsAndTheSamePixels) {
    const std::string xvfbBinary = test::Xvfb::Find();
    if (xvfbBinary.empty())
        GTEST_SKIP()
            << "Xvfb is not installed (scripts/install-deps.sh installs xvfb): no display can be made";
    test::Xvfb xvfb;
    std::string why;
    ASSERT_TRUE(xvfb.Start(xvfbBinary, why)) << why;
    const DisplayFor display(xvfb.display());
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const fs::path data = fs::temp_directory_path() / ("sq-batch-window-" + std::to_string(getpid()));
    std::unique_ptr<DesktopInput> input;
    GlRenderer* gl = OpenIsland(data, input);
    ASSERT_NE(gl, nullptr) << "the window did not open on the Xvfb display (see the log)";
    ASSERT_TRUE(gl->staticBatching()) << "merging is on by default";
    // Long enough for the still props to join, and for the scene to settle.
    for (int i = 0; i < 3 * StaticBatcher::kFirstWait; ++i)
        Engine::Tick(kFrame);

    auto draw = [&](bool merged, PixelImage& img) {
        gl->SetStaticBatching(merged);
        gl->Render();
        EXPECT_TRUE(gl->ReadFrame(img));
        return gl->stats();
    };
    PixelImage merged, alone;
    const RenderStats withBatches = draw(true, merged);
    const RenderStats without = draw(false, alone);
    // SQ_KEEP_SHOT=FILE keeps both pictures for a look (FILE and FILE.alone.png).
    if (const char* keep = std::getenv("SQ_KEEP_SHOT")) {
        WritePng(keep, merged);
        WritePng(std::string(keep) + ".alone.png", alone);
    }
    CloseIsland(data, input);

    EXPECT_GT(withBatches.batchesDrawn, 0);
    EXPECT_EQ(without.batchesDrawn, 0);
    EXPECT_LT(withBatches.drawCalls * 4, without.drawCalls * 3)
        << withBatches.drawCalls << " draw calls merged, " << without.drawCalls << " alone";
    EXPECT_EQ(withBatches.meshesDrawn + withBatches.meshesCulled, without.meshesDrawn + without.meshesCulled);

    ASSERT_EQ(merged.width, alone.width);
    ASSERT_EQ(merged.height, alone.height);
    ASSERT_EQ(merged.width, 1280);
    // Merged vertices are transformed on the CPU, so an edge pixel may round the other way,
    // and where two surfaces lie in one plane the drawing order may pick the other one.
    size_t off = 0, worst = 0;
    for (size_t i = 0; i < merged.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k)
            d = std::max(d, std::abs(int(merged.rgba[i + k]) - int(alone.rgba[i + k])));
        off += d > 6;
        worst = std::max(worst, size_t(d));
    }
    const size_t pixels = merged.rgba.size() / 4;
    EXPECT_LT(off * 1000, pixels) << off << " of " << pixels << " pixels differ by more than 6 of 255 (worst "
                                  << worst << "); SQ_KEEP_SHOT=FILE writes both pictures";
}

}  // namespace
}  // namespace sq::app

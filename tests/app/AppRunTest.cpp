/*
 * Runs the whole app inside the test process, without a window, for five frames of one scene, then
 * checks what it leaves behind: exit code, frame count, preference store, log and destroyed
 * objects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace sq::app {
namespace {

TEST(AppRun, HeadlessRunsTheFirstSceneForTheFramesAskedAndKeepsThePreferenceStore) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("sq-app-" + std::to_string(getpid()));
    Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
    auto log = std::make_shared<CaptureLogSink>();
    Debug::AddSink(log);
    AppOptions o;
    o.headless = true;
    o.frames = 5;
    o.scene = "RenderSample";
    o.dataDir = dir.string();
    // The frame counter may already have advanced in this process, so only the difference is
    // compared.
    int startFrame = Time::frameCount();
    EXPECT_EQ(RunApp(o), 0);
    EXPECT_EQ(Time::frameCount() - startFrame, 5);
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
    EXPECT_TRUE(log->Contains("scene \"RenderSample\""));
    EXPECT_EQ(log->Count(LogType::Error), 0u);
    EXPECT_EQ(GameObject::Find("Main Camera"), nullptr) << "quitting destroyed the scene";
    // The sink and the engine outlive this test, so both are put back for the next one.
    Debug::RemoveSink(log);
    Engine::Reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sq::app

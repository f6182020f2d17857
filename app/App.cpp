/*
 * Carries one run from parsed options to an exit code. RunApp either prints stored data and
 * leaves, or checks the data folder, fixes the seed, applies options over settings, opens the
 * store, installs a null or window backend and loads the first scene. The frame loop ticks the
 * engine, gathers costs in a FrameReport and tests the quit limits. Shutdown keeps a set order:
 * the engine quits, the store saves and reports, then input, renderer and audio go. State lives
 * largely in global services, so order matters.
 */
#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "app/Autoplay.h"
#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DesktopInput.h"
#include "engine/render/EngineTypes.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFiles.h"
#include "engine/resources/Resources.h"
#include "engine/ui/TextLayout.h"
#include "framework/ads/AdNetworkSettingsData.h"
#include "framework/ads/RegisterAdsTypes.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/core/ZUVSettings.h"
#include "framework/localization/RegisterLocalizationTypes.h"
#include "framework/remote/RemoteConfig.h"
#include "framework/utils/RandomSeed.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameTypes.h"
#include "game/core/SaveManager.h"
#include "game/economy/InventoryManager.h"
#include "game/loading/LoadingManager.h"
#include "game/progression/MapSwitchManager.h"
#include "platform/AdNetwork.h"
#include "platform/AnalyticsService.h"
#include "platform/DeviceFolders.h"
#include "platform/DevicePlatform.h"
#include "platform/HttpClient.h"
#include "platform/NetworkReachability.h"

namespace sq::app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;

std::string StorePath(const std::string& dir) {
    return dir + "/prefs.sqlite";
}

// The device services follow the command line, then the settings.
void ConfigureDevice(const AppOptions& o) {
    platform::DeviceFolders::SetPersistentDataPath(o.dataDir);
    platform::DeviceFolders::SetTemporaryCachePath(o.cacheDir);
    if (o.network >= 0) platform::NetworkReachability::SetOverride(o.network == 1);
    if (!o.caFile.empty()) platform::HttpClient::SetCaFile(o.caFile);
    const std::string& chosen =
        o.platform.empty() ? ZUV::ZUVSettings::settings().device_platform : o.platform;
    platform::DevicePlatform device = platform::DevicePlatform::Android;
    if (!platform::Device::Parse(chosen, device))
        Debug::LogWarning("seaquarry: the setting device_platform \"" + chosen +
                          "\" is no device (Android, iOS, Desktop); running as Android");
    platform::Device::SetPlatform(device);
    if (!o.countryLookup.empty()) ZUV::ZUVSettings::settings().country_lookup_url = o.countryLookup;
    // The ad settings go in first, then the next two lines override single fields. In the other
    // order, Apply could put the settings back over --ads and --ad-fill.
    ZUV::ADS::AdNetworkSettingsData::Apply();
    if (o.ads >= 0) platform::AdNetwork::settings().available = o.ads == 1;
    if (o.adFill >= 0) platform::AdNetwork::settings().fill = o.adFill;
    ZUV::RemoteConfig::SetAddress(o.remoteConfig);
}

// Data folder problems are reported before anything touches the store.
bool CheckDataDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "seaquarry: the data folder %s is not a folder; pass another --data-dir\n",
                     dir.c_str());
        return false;
    }
    if (!fs::exists(dir, ec)) return true;  // created by the store
    // A folder needs X_OK besides read and write: without search permission the files inside it
    // cannot be opened.
    if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
        std::fprintf(stderr,
                     "seaquarry: cannot read and write the data folder %s; fix its permissions or pass "
                     "another --data-dir\n",
                     dir.c_str());
        return false;
    }
    const std::string store = StorePath(dir);
    if (fs::exists(store, ec) && access(store.c_str(), R_OK | W_OK) != 0) {
        std::fprintf(stderr,
                     "seaquarry: the saved game %s is read-only, so no progress could be saved; make it "
                     "writable (chmod u+rw) or pass another --data-dir\n",
                     store.c_str());
        return false;
    }
    return true;
}

// After the quit's save: every change must be on disk, or the player hears what was lost.
bool ReportUnsavedProgress() {
    // Waiting comes first, as IsDirty could otherwise answer while a write is still under way. A
    // result of true means something stayed unsaved, which RunApp turns into exit code 4.
    PlayerPrefs::WaitForWrites();
    if (!PlayerPrefs::IsDirty()) return false;
    const PlayerPrefs::WriteStats w = PlayerPrefs::Writes();
    std::fprintf(stderr,
                 "seaquarry: the game could not be saved to %s (%d of %d saves failed; last error: %s). "
                 "The progress of this session since the last good save is lost. Free some storage space "
                 "and check that the file and its folder are writable and not used by another program, "
                 "then play again.\n",
                 PlayerPrefs::Path().c_str(), w.failed, w.failed + w.succeeded,
                 w.lastError.empty() ? "no store was open" : w.lastError.c_str());
    return true;
}

// Switches to the compiled-in content folder only if SQ_CONTENT_DIR is unset and the current root
// is no folder. A variable set to an empty string still counts as set.
void UseContent() {
    if (!std::getenv("SQ_CONTENT_DIR") && !std::filesystem::is_directory(Resources::Root()))
        Resources::SetRoot(std::string(SQ_BUILT_CONTENT_DIR) + "/resources");
}

// False while no scene is active, so frames spent in the loading scene or before the first load do
// not count towards --gameplay-frames.
bool InMap() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene && scene->name() == kMapScene;
}

// A map opens through map switching (behind the fade, remembered in the save); any other
// scene, the loading scene among them, loads as it is.
bool LoadFirstScene(const std::string& first) {
    Resources::InstallSceneProvider();
    SetSpriteRoot(Resources::Root());
    Resources::LoadBuildSettings();
    std::vector<std::string> scenes = SceneManager::BuildScenes();
    if (std::find(scenes.begin(), scenes.end(), first) == scenes.end()) {
        scenes.emplace_back(first);
        SceneManager::SetBuildScenes(scenes);
    }
    if (first == kMapScene)
        MapManagerPackage::MapSwitchManager::StartLoadScene(first, true);
    else
        SceneManager::LoadScene(first);
    return true;
}

// An autoplay screenshot shows the diver at work: past the time asked for, the run goes on (30 s
// at most) until the stack and a counter row are up under water.
bool WaitForShot(const AppOptions& o, const Autoplay* autoplay) {
    constexpr double kLongestWait = 30;
    // RunApp asks only once --seconds is used up, and true means keep running. With --seconds 20
    // the run ends when the load shows, or once the game clock has passed 50.
    if (!autoplay || o.screenshot.empty() || Time::unscaledTimeAsDouble() > o.seconds + kLongestWait)
        return false;
    return !autoplay->ShowsLoadUnderWater();
}

bool CameraUnderWater() {
    const Camera* camera = Camera::main();
    return camera && camera->transform().position().y < RenderSettings::Active().seaLevel;
}

// Adds the counters of the frame just drawn. RunApp leaves out the first frame, which is why
// FormatDrawing divides by frames - 1.
void CountDrawing(FrameReport& report, bool underwater) {
    const IRenderer* renderer = Renderer::Current();
    if (!renderer) return;
    const RenderStats s = renderer->stats();
    report.drawCalls += s.drawCalls;
    report.triangles += s.triangles;
    if (!underwater) return;
    ++report.underwaterFrames;
    report.underwaterDrawCalls += s.drawCalls;
    report.underwaterTriangles += s.triangles;
}

}  // namespace

void RegisterAppTypes() {
    RegisterEngineTypes();
    ZUV::RegisterFrameworkCoreTypes();
    ZUV::ADS::RegisterAdsTypes();
    Game::RegisterGameTypes();
}

// Averages leave out the first frame. With 601 frames, 10 s after the first, 1200 ms of logic and
// 3000 ms of rendering, it prints 60.0 fps, 7.00 ms a frame and, from 1000 / 7, 143 fps without
// the cap.
std::string FrameReport::Format() const {
    char line[512];
    double n = std::max(1, frames - 1);
    double fps = steadySeconds > 0 ? (frames - 1) / steadySeconds : 0;
    double work = (logicMs + renderMs) / n;
    std::snprintf(
        line, sizeof line,
        "seaquarry: %d frames in %.2f s: %.1f fps after the first frame (%.0f ms); frame time %.2f ms "
        "(logic %.2f ms, render %.2f ms), worst %.2f ms; %.0f fps without the cap",
        frames, wallSeconds, fps, firstFrameMs, work, logicMs / n, renderMs / n, worstMs,
        work > 0 ? 1000.0 / work : 0.0);
    return line;
}

std::string FrameReport::FormatDrawing() const {
    char line[512];
    // Both divisors are held at 1 or more, so a run without a dive prints 0 for the dive figures.
    const double n = std::max(1, frames - 1), u = std::max(1, underwaterFrames);
    std::snprintf(line, sizeof line,
                  "seaquarry: %d frames under water: %.1f fps; per frame %.1f draw calls and %.0f "
                  "triangles (under water %.1f and %.0f)",
                  underwaterFrames, underwaterSeconds > 0 ? underwaterFrames / underwaterSeconds : 0.0,
                  drawCalls / n, triangles / n, underwaterDrawCalls / u, underwaterTriangles / u);
    return line;
}

// Only the saved state goes to standard output; messages go to standard error, so the output can
// be piped. Returns 3 when there is nothing to print, 1 when the store does not open.
int PrintSave(const AppOptions& o) {
    namespace fs = std::filesystem;
    const std::string path = StorePath(o.dataDir);
    if (!fs::exists(path)) {
        std::fprintf(stderr, "seaquarry: no saved game in %s (nothing has been played there yet)\n",
                     o.dataDir.c_str());
        return 3;
    }
    // Read-only: printing works on a read-only folder or file system and on a full disk.
    if (!PlayerPrefs::OpenReadOnly(path)) {
        std::fprintf(stderr, "seaquarry: cannot open the preference store in %s (see above)\n",
                     o.dataDir.c_str());
        return 1;
    }
    const std::string key(SaveManagerPackage::SaveManager::GameStateSaveKey);
    int code = 0;
    if (PlayerPrefs::HasKey(key)) {
        std::printf("%s\n", PlayerPrefs::GetString(key).c_str());
    } else {
        std::fprintf(stderr, "seaquarry: the store in %s holds no saved game yet\n", o.dataDir.c_str());
        code = 3;
    }
    PlayerPrefs::Close();
    return code;
}

int PrintEvents(const AppOptions& o) {
    platform::DeviceFolders::SetPersistentDataPath(o.dataDir);
    const std::string path = platform::AnalyticsService::LogPath();
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "seaquarry: no analytics log in %s (nothing has been played there yet)\n",
                     o.dataDir.c_str());
        return 3;
    }
    for (const std::string& line : platform::AnalyticsService::ReadLines(path))
        std::printf("%s\n", line.c_str());
    return 0;
}

// Returns 0 after a normal quit, 1 when the start or the screenshot fails, 3 when a print mode
// finds nothing, and 4 when progress stayed unsaved. The options must already have dataDir filled
// in, as ParseAppOptions does.
int RunApp(const AppOptions& o) {
    RegisterAppTypes();
    // The print modes leave before CheckDataDir, which demands write access that printing does not
    // need.
    if (o.printSave) return PrintSave(o);
    if (o.printEvents) return PrintEvents(o);
    if (!CheckDataDir(o.dataDir)) return 1;
    // Before anything draws: the whole run follows this one seed.
    if (o.seed) ZUV::Utility::RandomSeed::Set(*o.seed);
    // Read back rather than taken from the option, so the log names the seed in use even when
    // --seed was not given.
    const std::string seed = std::to_string(ZUV::Utility::RandomSeed::Get());
    Debug::Log("seaquarry: random seed " + seed + " (--seed " + seed + " plays this run again)");
    UseContent();
    ConfigureDevice(o);
    if (!PlayerPrefs::Open(StorePath(o.dataDir))) {
        std::fprintf(stderr,
                     "seaquarry: cannot open the preference store in %s (see above); pass another "
                     "--data-dir\n",
                     o.dataDir.c_str());
        return 1;
    }
    const std::string firstScene = o.scene.empty() ? std::string(kLoadingScene) : o.scene;
    const bool gameScene = firstScene == kLoadingScene || firstScene == kMapScene;

    std::unique_ptr<DesktopInput> desktop;
    if (o.headless) {
        // Frames run faster than real time here; the clock of timed waits (respawns) follows
        // the game time so a headless session plays like a real one.
        const int64_t startMs = WallClock::NowMilliseconds();
        // The lambda keeps startMs by value and reads the game clock at each call: after 120 s of
        // game time it returns startMs + 120000, however long that took in real time.
        WallClock::SetOverride(
            [startMs] { return startMs + int64_t(Time::unscaledTimeAsDouble() * 1000.0); });
        Audio::Init(AudioBackend::Null);
        Renderer::Install(std::make_unique<NullRenderer>());
        Screen::SetSize(o.width, o.height);
        Input::Install();
    } else {
        WindowOptions w;
        w.width = o.width, w.height = o.height, w.vsync = o.vsync;
        auto gl = GlRenderer::Create(w);
        if (!gl) {
            std::fprintf(stderr,
                         "seaquarry: cannot open the window (see above); on a machine without a display "
                         "run with --headless\n");
            PlayerPrefs::Close();
            return 1;
        }
        // The window handle is taken while gl still owns the renderer; the move on the next line
        // leaves gl empty.
        desktop = std::make_unique<DesktopInput>(gl->window());
        Renderer::Install(std::move(gl));
        Audio::Init(AudioBackend::Sdl);
    }
    if (FontAtlas::Instance().Available()) TextLayout::SetMeasurer(UiTextMeasurer());
    Game::RegisterStartupHooks();
    // This stage has to run before LoadFirstScene below; HasRun keeps it from running twice.
    if (gameScene && !ZUV::AwakeStatic::HasRun(ZUV::StartupStage::BeforeFirstScene))
        ZUV::AwakeStatic::RunStage(ZUV::StartupStage::BeforeFirstScene);
    // This handler and the next are connected before LoadFirstScene, so a load that completes at
    // once is seen too. HasRun keeps later scene loads from running the stage again.
    ScopedConnection afterFirst = SceneManager::sceneLoaded().Connect([](Scene*, LoadSceneMode) {
        if (!ZUV::AwakeStatic::HasRun(ZUV::StartupStage::AfterFirstScene))
            ZUV::AwakeStatic::RunStage(ZUV::StartupStage::AfterFirstScene);
    });
    bool firstSceneLoaded = false, announced = false;
    ScopedConnection firstLoad =
        SceneManager::sceneLoaded().Connect([&](Scene*, LoadSceneMode) { firstSceneLoaded = true; });
    LoadFirstScene(firstScene);
    std::unique_ptr<Autoplay> autoplay;
    if (o.autoplay) autoplay = std::make_unique<Autoplay>();

    FrameReport report;
    int mapFrames = 0;
    bool underwater = false;
    const auto start = Clock::now();
    auto last = start, deadline = start, steadyStart = start;
    while (!Engine::quitRequested()) {
        auto frameStart = Clock::now();
        // Headless frames advance by one fixed step, so game time does not depend on the machine's
        // speed. In a window a long stall is cut short: after a pause of 2 s the game moves on by
        // only 0.1 s.
        float delta = o.headless
                          ? float(kFrameSeconds)
                          : float(std::min(0.1, std::chrono::duration<double>(frameStart - last).count()));
        // On the first frame last equals start, so the measured delta would be close to zero; one
        // regular step is used instead.
        if (report.frames == 0 && !o.headless) delta = float(kFrameSeconds);
        // The frame's wall time, cap sleep included, goes to the dive figure once it is known.
        if (underwater) report.underwaterSeconds += std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Engine::Tick(delta);
        // Set after the tick, so at the top of the next pass it still describes the frame whose
        // wall time frameStart - last then measures.
        underwater = CameraUnderWater();
        double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        double renderMs = Renderer::lastFrameMilliseconds();
        if (report.frames == 0) {
            report.firstFrameMs = frameMs;
            steadyStart = Clock::now();
        } else {
            // The tick's time includes drawing, so logic is what remains without the renderer's
            // figure: a 7 ms frame with 5 ms of rendering adds 2 ms of logic.
            report.renderMs += renderMs;
            report.logicMs += frameMs - renderMs;
            report.worstMs = std::max(report.worstMs, frameMs);
            CountDrawing(report, underwater);
        }
        ++report.frames;
        // A map opens behind the fade, so the first scene may arrive some frames in.
        if (firstSceneLoaded && !announced) {
            announced = true;
            Scene* scene = SceneManager::GetActiveScene();
            Debug::Log(std::string("seaquarry: ") + (o.headless ? "headless, " : "") + "scene \"" +
                       (scene ? scene->name() : std::string("none")) + "\" with " +
                       std::to_string(scene ? scene->objects().size() : 0) + " objects");
        }
        if (o.frames > 0 && report.frames >= o.frames) break;
        // The order of the tests matters: mapFrames goes up only on frames that end in the map
        // scene.
        if (o.gameplayFrames > 0 && InMap() && ++mapFrames >= o.gameplayFrames) break;
        // The tolerance lets a game clock that rounding left just short of the limit count as
        // having reached it, instead of running one more frame.
        if (o.seconds > 0 && Time::unscaledTimeAsDouble() >= o.seconds - 1e-9 &&
            !WaitForShot(o, autoplay.get()))
            break;
        if (o.headless && platform::HttpClient::InFlight() > 0) {
            // A web request runs in real time: while one is out, headless frames keep real
            // pace, so its answer (or time-out) lands at the game time it would in a window.
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds));
        }
        // With a cap of 60 the deadline moves on 16.7 ms a frame. After a 50 ms frame it lies too
        // far back and is pulled up to 2 ms before now, so the sleep returns at once and the next
        // deadline is about 14.7 ms away. Delays under 2 ms are still made up.
        if (!o.headless && o.fpsCap > 0) {
            // Cap the frame rate; a late frame does not make the next ones rush.
            deadline = std::max(deadline + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(1.0 / o.fpsCap)),
                                Clock::now() - std::chrono::milliseconds(2));
            std::this_thread::sleep_until(deadline);
        }
    }
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    report.steadySeconds = std::chrono::duration<double>(Clock::now() - steadyStart).count();

    int code = 0;
    if (!o.screenshot.empty()) {
        // The last frame again, with nothing advanced, so the file shows what was on screen.
        ScreenCapture::CaptureScreenshot(o.screenshot);
        // This extra draw serves the capture request; a request still pending afterwards makes the
        // exit code 1.
        Renderer::DrawFrame();
        if (ScreenCapture::pendingCount() != 0) code = 1;
    }
    // Quitting comes before PlayerPrefs::Save, so values the game sets while it quits are part of
    // the save.
    Engine::Quit();
    if (autoplay) {
        std::printf("%s\n", autoplay->Summary().c_str());
        autoplay.reset();
    }
    if (o.reportFps) std::printf("%s\n%s\n", report.Format().c_str(), report.FormatDrawing().c_str());
    platform::HttpClient::Shutdown();
    PlayerPrefs::Save();
    // The report stands first in the condition, so its message appears even when a failed
    // screenshot has set code to 1; that code is then kept.
    if (ReportUnsavedProgress() && code == 0) code = 4;
    PlayerPrefs::Close();
    // DesktopInput was built on the renderer's window, so it goes before the renderer does.
    desktop.reset();
    Renderer::Shutdown();
    Audio::Shutdown();
    if (o.headless) WallClock::SetOverride(nullptr);
    return code;
}

}  // namespace sq::app

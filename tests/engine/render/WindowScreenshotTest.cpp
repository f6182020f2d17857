// The sample scene drawn in a real window under Xvfb (Mesa's software GL), screenshot to PNG and
// checked against what the scene holds: object colours at their projected positions, the depth
// darkening, the background, and text pixels where the label is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/DesktopInput.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFiles.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UITypes.h"
#include "tests/support/PixelSample.h"
#include "tests/support/Xvfb.h"

namespace sq {
namespace {

namespace fs = std::filesystem;

using sq::test::Xvfb;

using test::Rgb;

// Mean colour of the (2k+1)^2 pixels around a screen point (pixels, origin bottom-left).
Rgb Sample(const PixelImage& img, float sx, float sy, int k = 2) {
    // Image rows run from the top while screen points count from the bottom, hence the flip. In an
    // image 720 high, y = 715 is row 4 and y = 0 is row 719.
    return test::SampleTopLeft(img, int(sx), img.height - 1 - int(sy), k);
}

// One display, one window and one input object serve the whole suite, and each test loads the
// scene afresh. A display that cannot be had skips the tests through skip_, while a window that
// does not open on a running display fails them through failure_.
class WindowScreenshot : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string binary = Xvfb::Find();
        if (binary.empty()) {
            skip_ = "Xvfb is not installed (scripts/install-deps.sh installs xvfb): no display can be made";
            return;
        }
        xvfb_ = new Xvfb();
        // Start() is handed skip_ for its reason. After this return there is no renderer or input,
        // and the tests depend on SetUp() to stop them.
        if (!xvfb_->Start(binary, skip_)) return;
        // Both variables must be set before the window is created, since the X and GL libraries
        // read them from the environment when they open the display and load the driver.
        setenv("DISPLAY", xvfb_->display().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        auto gl = GlRenderer::Create({});
        if (!gl) {
            failure_ = "the window did not open on the Xvfb display (see the log)";
            return;
        }
        // The window has to be taken from gl before the next line moves the renderer away and
        // leaves gl null.
        input_ = new DesktopInput(gl->window());
        Renderer::Install(std::move(gl));
    }
    // Undoes the setup in reverse: scene, input, renderer and last the X server that the window
    // lives on. It also runs after an early return from the setup, where deleting a null pointer
    // does nothing.
    static void TearDownTestSuite() {
        Engine::Reset();
        delete input_;
        input_ = nullptr;
        Renderer::Shutdown();
        delete xvfb_;
        xvfb_ = nullptr;
    }
    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        ASSERT_TRUE(failure_.empty()) << failure_;
        Debug::AddSink(log_);
    }
    // googletest calls this even when SetUp() skipped or failed, so the sink may never have been
    // added.
    void TearDown() override { Debug::RemoveSink(log_); }

    static inline Xvfb* xvfb_ = nullptr;
    static inline DesktopInput* input_ = nullptr;
    static inline std::string skip_, failure_;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

// Projects an object's position to screen pixels. A missing object is recorded as a failure and
// gives the zero vector, so the remaining checks still run. The scene must have a main camera.
Vector3 ScreenOf(const char* name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? Camera::main()->WorldToScreenPoint(go->transform().position()) : Vector3{};
}

// Resets the engine and brings up the sample scene from the content directory. Types, resource
// root and scene provider are set before LoadScene(), which depends on them. The ASSERT in here
// leaves only this helper, not the test that calls it.
void LoadSample(CaptureLogSink& log) {
    Engine::Reset();
    RegisterResourceTypes();
    RegisterAnimTypes();
    RegisterUITypes();
    RegisterRenderTypes();
    Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
    SetSpriteRoot(Resources::Root());
    Resources::InstallSceneProvider();
    TextLayout::SetMeasurer(UiTextMeasurer());
    SceneManager::SetBuildScenes({"RenderSample"});
    SceneManager::LoadScene("RenderSample");
    for (int i = 0; i < 5; ++i)
        Engine::Tick(1 / 60.0f);
    ASSERT_NE(Camera::main(), nullptr);
    // Warnings count as failures too: only plain log entries pass, from loading as well as from
    // the five frames.
    for (auto& e : log.Entries())
        if (e.type != LogType::Log) ADD_FAILURE() << "the sample scene logs: " << e.message;
}

// The next frame, through ScreenCapture and the PNG file.
PixelImage Shot() {
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    fs::path file = fs::temp_directory_path() / ("sq-render-" + std::to_string(getpid()) + ".png");
    // This only queues the request. The file is written during the Tick() below, so reading it any
    // earlier would find nothing.
    ScreenCapture::CaptureScreenshot(file.string());
    Engine::Tick(1 / 60.0f);
    PixelImage img;
    EXPECT_TRUE(ReadPng(file.string(), img));
    fs::remove(file);
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    EXPECT_EQ(Screen::width(), 1280);
    return img;
}

TEST_F(WindowScreenshot, TheSampleSceneShowsItsObjectsColoursDepthAndLabel) {
    LoadSample(*log_);
    PixelImage img = Shot();
    ASSERT_EQ(img.width, 1280);

    struct Expect {
        const char* name;
        bool (*ok)(Rgb);
    };
    // Light, fog and grading shift the exact colours, so each check compares channels with each
    // other. The box passes at 0.6, 0.2, 0.2, for instance, because its red is more than twice the
    // green and the blue.
    const Expect colours[] = {
        {"Box", [](Rgb c) { return c.r > 2 * c.g && c.r > 2 * c.b; }},
        {"Sphere", [](Rgb c) { return c.g > 1.5f * c.r && c.g > 1.3f * c.b; }},
        {"Capsule", [](Rgb c) { return c.b > 2 * c.r && c.b > 1.3f * c.g; }},
        {"Cylinder", [](Rgb c) { return c.r > 2 * c.b && c.g > 2 * c.b; }},
        {"Sea Floor", [](Rgb c) { return c.r > c.b * 1.1f; }},
    };
    for (const Expect& e : colours) {
        Vector3 s = ScreenOf(e.name);
        Rgb c = Sample(img, s.x, s.y);
        EXPECT_TRUE(e.ok(c)) << e.name << " at (" << s.x << ", " << s.y << ") is " << c.r << " " << c.g << " "
                             << c.b;
    }

    // The same white box reads darker and bluer the deeper it sits.
    Rgb d0 = Sample(img, ScreenOf("Depth 0").x + 12, ScreenOf("Depth 0").y);
    Rgb d1 = Sample(img, ScreenOf("Depth 1").x + 12, ScreenOf("Depth 1").y);
    Rgb d2 = Sample(img, ScreenOf("Depth 2").x + 12, ScreenOf("Depth 2").y);
    EXPECT_GT(d0.lum(), d1.lum() + 0.05f);
    EXPECT_GT(d1.lum(), d2.lum() + 0.05f);
    // Red fades faster than blue with depth, so the ratio of blue to red has to grow.
    EXPECT_GT(d2.b / d2.r, d0.b / d0.r);

    // The background and the unlit marker match the CPU model of fog, depth tint and grade.
    const RenderEnvironment& env = RenderSettings::Active();
    Vector3 cam = Camera::main()->transform().position();
    // The background has no distance of its own, so its tint depends on the camera's height alone.
    // Grading comes last, as it does for the marker below.
    Color bg = env.Grade(
        Color::Lerp(Camera::main()->backgroundColor, env.FogColorAt(cam.y), env.DepthFactor(cam.y)));
    // y = 715 is row 4 from the top, and with k = 2 the block covers rows and columns 2 to 6, just
    // inside the top-left corner.
    Rgb corner = Sample(img, 4, 715, 2);
    EXPECT_NEAR(corner.r, bg.r, 2.5f / 255);
    EXPECT_NEAR(corner.g, bg.g, 2.5f / 255);
    EXPECT_NEAR(corner.b, bg.b, 2.5f / 255);
    GameObject* marker = GameObject::Find("Marker");
    ASSERT_NE(marker, nullptr);
    Vector3 mp = marker->transform().position();
    // The marker is unlit, so its expected colour needs only its distance from the camera and its
    // height, with no light direction.
    Color flat = env.Grade(env.Shade(Color::white(), Vector3::Distance(mp, cam), mp.y));
    Rgb m = Sample(img, ScreenOf("Marker").x, ScreenOf("Marker").y, 1);
    EXPECT_NEAR(m.r, flat.r, 0.03f);
    EXPECT_NEAR(m.g, flat.g, 0.03f);
    EXPECT_NEAR(m.b, flat.b, 0.03f);

    // The label: white text pixels around its projected centre, none in the band above it.
    Vector3 label = ScreenOf("Label");
    // Counts near-white pixels in a strip 440 wide around the label's centre, from y0 up to but
    // not including y1.
    auto whiteIn = [&](float y0, float y1) {
        int n = 0;
        for (int y = int(y0); y < int(y1); ++y)
            for (int x = int(label.x) - 220; x < int(label.x) + 220; ++x) {
                Rgb c = Sample(img, float(x), float(y), 0);
                n += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
            }
        return n;
    };
    // The strip holds 60 x 440 = 26400 pixels, so the text has to cover about 6% of it.
    EXPECT_GT(whiteIn(label.y - 30, label.y + 30), 1500);
    EXPECT_EQ(whiteIn(label.y + 60, label.y + 100), 0);
}

// Screen-space UI: world corners are screen pixels.
Rect ScreenRect(const char* name) {
    // Corners 0 and 2 are opposite each other, bottom-left and top-right, which describes the
    // whole rectangle only while the widget is not rotated. A missing object or RectTransform
    // gives an empty rectangle.
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool Near(Rgb c, Color want, float tolerance) {
    return std::fabs(c.r - want.r) < tolerance && std::fabs(c.g - want.g) < tolerance &&
           std::fabs(c.b - want.b) < tolerance;
}

// Tests single pixels, without averaging, so thin glyph strokes keep their full colour. The right
// and top edges are left out.
int CountIn(const PixelImage& img, Rect r, bool (*match)(Rgb)) {
    int n = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
        for (int x = int(r.x); x < int(r.xMax()); ++x)
            n += match(Sample(img, float(x), float(y), 0));
    return n;
}

TEST_F(WindowScreenshot, TheUiDrawsWidgetsSpritesTextClippingFillsAndTheJoystickSteers) {
    LoadSample(*log_);
    PixelImage img = Shot();

    Rect button = ScreenRect("Button");
    EXPECT_TRUE(Near(Sample(img, button.center().x, button.y + 4), {1.0f, 0.541f, 0.239f}, 3.0f / 255))
        << "the button's own orange, below its label";
    Rect coin = ScreenRect("Coin");
    Rgb gold = Sample(img, coin.center().x + 4, coin.center().y - 4);
    EXPECT_TRUE(gold.r > 0.8f && gold.g > 0.55f && gold.b < 0.4f) << "the coin sprite from its PNG";

    Rect title = ScreenRect("Title");
    EXPECT_GT(CountIn(img, title, [](Rgb c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 150);
    EXPECT_GT(CountIn(img, title, [](Rgb c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.5f; }), 100)
        << "the <color> run of the title";

    // The scroll view's fourth item (pearl white) crosses the view's bottom edge: below it, none.
    Rect view = ScreenRect("Scroll View");
    const Color pearl{0.941f, 0.941f, 0.941f};
    // The 3 x 3 blocks stay on their own side of the edge: rows 2 to 4 above it and 5 to 7 below
    // it. The wider tolerance of the second check makes it stricter, as even a faint trace of
    // pearl would fail.
    EXPECT_TRUE(Near(Sample(img, view.center().x + 40, view.y + 3, 1), pearl, 0.04f)) << "inside";
    EXPECT_FALSE(Near(Sample(img, view.center().x + 40, view.y - 6, 1), pearl, 0.2f)) << "clipped";

    // The dial is 65% filled clockwise from the top: the top-right is amber, the top-left not.
    Rect dial = ScreenRect("Dial");
    // 65% of a turn is 234 degrees. Clockwise from the top, the samples lie at 45, 135 and 315
    // degrees, so the first two are filled and the last is not. The bottom-left, at 225, is too
    // close to the edge to sample.
    Vector2 dc = dial.center();
    auto amber = [](Rgb c) { return c.r > 0.8f && c.g > 0.35f && c.b < 0.15f; };  // coin x amber
    EXPECT_TRUE(amber(Sample(img, dc.x + 20, dc.y + 20)));
    EXPECT_TRUE(amber(Sample(img, dc.x + 20, dc.y - 20)));
    EXPECT_FALSE(amber(Sample(img, dc.x - 20, dc.y + 20)));

    // The world-space price tag over the crate: its dark plate and white digits.
    Vector3 tag = ScreenOf("Price Tag");
    Rect tagBox{tag.x - 10, tag.y - 18, 60, 36};
    EXPECT_GT(CountIn(img, tagBox, [](Rgb c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 120);
    EXPECT_GT(CountIn(img, tagBox, [](Rgb c) { return c.lum() < 0.25f; }), 300);

    // A press in the joystick's area shows the stick there.
    Rect area = ScreenRect("Joystick Area");
    Vector2 press{area.x + area.width * 0.3f, area.y + area.height * 0.5f};
    // Taken from the picture made before the press, so the difference below comes from the stick
    // and not from the scene behind it.
    Rgb before = Sample(img, press.x, press.y);
    Input::FeedMouse(InputEventType::MouseDown, press);
    for (int i = 0; i < 3; ++i)
        Engine::Tick(1 / 60.0f);
    PixelImage held = Shot();
    Rgb after = Sample(held, press.x, press.y);
    EXPECT_GT(after.r - before.r, 0.15f) << "the gold stick over the scene";
    // The stick is released first, so that from here on only the keys steer the camera.
    Input::FeedMouse(InputEventType::MouseUp, press);
    Engine::Tick(1 / 60.0f);

    // W steers the camera forward through the joystick's keyboard axes; D turns it right.
    Transform& cam = Camera::main()->transform();
    // cam is a reference and follows the camera, so the starting position has to be copied.
    Vector3 from = cam.position();
    Input::FeedKey(KeyCode::W, true);
    for (int i = 0; i < 30; ++i)
        Engine::Tick(1 / 60.0f);
    Input::FeedKey(KeyCode::W, false);
    EXPECT_GT(cam.position().z - from.z, 0.5f);
    Input::FeedKey(KeyCode::D, true);
    for (int i = 0; i < 30; ++i)
        Engine::Tick(1 / 60.0f);
    Input::FeedKey(KeyCode::D, false);
    // Thirty frames are half a second. A sideways part of 0.2 means a turn of about 12 degrees
    // from straight ahead.
    EXPECT_GT(cam.forward().x, 0.2f);
    Engine::Reset();
}

// Stands outside the fixture because it needs no display. The request is queued, then offered to a
// renderer that cannot fulfil it: it must be dropped with an error instead of staying pending for
// another try.
TEST(NullRenderer, AScreenshotFailsWithALineThatSaysWhy) {
    auto log = std::make_shared<CaptureLogSink>();
    Debug::AddSink(log);
    NullRenderer null;
    ScreenCapture::CaptureScreenshot("never.png");
    EXPECT_FALSE(ScreenCapture::WritePending(null));
    EXPECT_EQ(ScreenCapture::pendingCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists("never.png"));
    EXPECT_TRUE(log->Contains("null renderer draws nothing", LogType::Error));
    Debug::RemoveSink(log);
}

}  // namespace
}  // namespace sq

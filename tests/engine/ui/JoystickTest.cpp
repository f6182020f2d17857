/*
 * Checks that FloatingJoystick turns a finger's drag, or held keys, into two axes of at most
 * length 1. The fixture builds a touch area over the whole canvas, with a ring inside it and a
 * knob inside the ring. Tests script a finger or feed keys, run frames and compare the axes,
 * IsDragging and the places of ring and knob on the screen. Distances are divided by the ring's
 * radius of 100, so 50 pixels mean 0.5.
 */
#include <cmath>
#include <vector>

#include "UITestSupport.h"
#include "engine/input/FloatingJoystick.h"

using namespace sq;
using namespace sq::test;

namespace {

// Reads the stick in Update, as the diver does.
class StickReader : public Component {
    SQ_COMPONENT(StickReader, "Tests.StickReader")
public:
    // Must be set before the first Update, which uses it without a check.
    FloatingJoystick* stick = nullptr;
    std::vector<Vector2> seen;
    void Update() override { seen.push_back(stick->Direction()); }
};

struct Joystick : UITest {
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        Image* area = MakeImage("JoystickArea", canvas, {0, 0}, {});
        // Stretches the area over its parent, as it was created without a size; a finger can then
        // land anywhere.
        Fill(area->rectTransform());
        // Leaves nothing to draw, yet the area still has to receive touches.
        area->color.a = 0;
        stick = area->gameObject().AddComponent<FloatingJoystick>();
        RectTransform* ring = MakeImage("Background", area, {-250, -150}, {200, 200})->rectTransform();
        RectTransform* knob = MakeImage("Handle", ring, {0, 0}, {80, 80})->rectTransform();
        stick->background = ring;
        stick->handle = knob;
        // The two rectangles are assigned after AddComponent, so a frame passes before a test
        // looks at the stick.
        Frames();
    }
    static void Play(ScriptedInput& in) {
        for (int guard = 0; guard < 200 && !in.Done(); ++guard)
            Frames();
    }
    static void ExpectAxes(const FloatingJoystick& s, float h, float v) {
        EXPECT_NEAR(s.Horizontal(), h, 1e-4f);
        EXPECT_NEAR(s.Vertical(), v, 1e-4f);
    }
    FloatingJoystick* stick = nullptr;
};

}  // namespace

TEST_F(Joystick, DragFromWhereTheFingerLandsGivesAxesInTheUnitCircle) {
    EXPECT_FALSE(stick->background->gameObject().activeSelf()) << "hidden until touched";
    struct Case {
        const char* name;
        Vector2 to;  // offset from the landing point; the ring's radius is 100
        float h, v;
    };
    // The clamped case is 500 long: (300, -400) / 500 = (0.6, -0.8). The direction stays and only
    // the length is cut to 1. Inside the ring nothing is clamped: (-30, 40) / 100.
    const Case cases[] = {
        {"half right", {50, 0}, 0.5f, 0},
        {"full up", {0, 100}, 0, 1},
        {"beyond the ring is clamped", {300, -400}, 0.6f, -0.8f},
        {"diagonal inside", {-30, 40}, -0.3f, 0.4f},
    };
    const Vector2 land{600, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInput in;
        in.Down(land);
        Frames(2);
        EXPECT_TRUE(stick->IsDragging());
        EXPECT_TRUE(stick->background->gameObject().activeSelf());
        // The ring centres itself on the landing point (600, 200), so the axes start at zero
        // wherever the finger lands.
        ExpectRectNear(ScreenRect(stick->background.Get()), {500, 100, 200, 200});
        ExpectAxes(*stick, 0, 0);
        in.Now().MoveTo(land + c.to, 3);
        Play(in);
        ExpectAxes(*stick, c.h, c.v);
        Vector2 knob = ScreenRect(stick->handle.Get()).center();
        // The knob stops at the rim: in the clamped case it stands at (660, 120), although the
        // pointer is at (900, -200).
        EXPECT_NEAR(knob.x, land.x + c.h * 100, 1e-3f);
        EXPECT_NEAR(knob.y, land.y + c.v * 100, 1e-3f);
        in.Now().Up();
        Play(in);
        EXPECT_FALSE(stick->IsDragging());
        ExpectAxes(*stick, 0, 0);
        EXPECT_FALSE(stick->background->gameObject().activeSelf());
    }
}

TEST_F(Joystick, DeadZoneHandleRangeAndEndDrag) {
    stick->deadZone = 0.2f;
    stick->handleRange = 0.5f;
    ScriptedInput in;
    // 15 of 100 is 0.15, below the dead zone of 0.2, so the axes stay at zero.
    in.Down({400, 300}).MoveTo({415, 300});
    Play(in);
    ExpectAxes(*stick, 0, 0);
    in.Now().MoveTo({480, 300});
    Play(in);
    // Past the dead zone the value is not rescaled: 80 of 100 remains 0.8.
    ExpectAxes(*stick, 0.8f, 0);
    // handleRange shortens the knob's way but not the axis: it stands at 440 while the axis reads
    // 0.8.
    EXPECT_NEAR(ScreenRect(stick->handle.Get()).center().x, 400 + 0.8f * 100 * 0.5f, 1e-3f);

    // Ended from code (a panel opens): the held finger no longer steers until it lands again.
    stick->EndDrag();
    EXPECT_FALSE(stick->IsDragging());
    in.Now().MoveTo({300, 300}, 2);
    Play(in);
    ExpectAxes(*stick, 0, 0);
    in.Now().Up().Down({400, 300}).MoveTo({350, 300});
    Play(in);
    ExpectAxes(*stick, -0.5f, 0);

    // The finger is still down here, so disabling has to end the drag and clear the axes by
    // itself.
    stick->SetEnabled(false);
    EXPECT_FALSE(stick->IsDragging());
    ExpectAxes(*stick, 0, 0);
}

TEST_F(Joystick, KeysSteerTheSameAxesWhenNoFingerDrags) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        float h, v;
    };
    // W and D together point to (1, 1), which is scaled to length 1: about 0.707 on each axis.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"W", {KeyCode::W}, 0, 1},
        {"left arrow", {KeyCode::LeftArrow}, -1, 0},
        {"W and D", {KeyCode::W, KeyCode::D}, d, d},
        {"S and down arrow together", {KeyCode::S, KeyCode::DownArrow}, 0, -1},
        {"A and D cancel", {KeyCode::A, KeyCode::D}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (KeyCode k : c.keys)
            Input::FeedKey(k, true);
        Frames();
        ExpectAxes(*stick, c.h, c.v);
        // Keys count as dragging too, even when A and D cancel out and both axes are zero.
        EXPECT_TRUE(stick->IsDragging());
        for (KeyCode k : c.keys)
            Input::FeedKey(k, false);
        Frames();
        ExpectAxes(*stick, 0, 0);
        EXPECT_FALSE(stick->IsDragging());
    }

    // A finger wins over keys.
    Input::FeedKey(KeyCode::W, true);
    ScriptedInput in;
    in.Down({400, 300}).MoveTo({450, 300});
    Play(in);
    ExpectAxes(*stick, 0.5f, 0);
}

TEST_F(Joystick, AxesAreReadyForTheUpdatesOfTheFrameThatMovedThem) {
    auto* reader = GameObject::Create("Reader")->AddComponent<StickReader>();
    reader->stick = stick;
    ScriptedInput in;
    // One step a frame: landing, move, release. D is held through all three frames.
    in.Down({400, 300}).MoveTo({450, 300}).Up();
    Input::FeedKey(KeyCode::D, true);
    Frames(3);
    ASSERT_EQ(reader->seen.size(), 3u);
    EXPECT_EQ(reader->seen[0], (Vector2{0, 0})) << "the finger took over from the key in the frame it landed";
    // If the stick were updated after the readers, this entry would still show the zero of the
    // landing frame.
    EXPECT_NEAR(reader->seen[1].x, 0.5f, 1e-4f);
    EXPECT_EQ(reader->seen[2], (Vector2{1, 0})) << "released: the held key steers again";
}

/*
 * Checks how raw events become the state that Input shows for a frame: keys, touches, mouse, text
 * and clipboard. The Feed calls only queue an event, and the next Frame applies it, so a test
 * feeds first, runs a frame and then reads. ScriptedInput does the feeding from a list of steps.
 * Engine and Input keep global state, which is why the fixture resets both before a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace sq;

namespace {

struct InputTest : ::testing::Test {
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        // Installed after both resets, so they cannot undo it.
        Input::Install();
    }
    void TearDown() override {
        Input::Reset();
        // Empty functions remove the backend. One test installs lambdas that refer to its local
        // string, which no longer exists at this point.
        Input::Clipboard::SetBackend({}, {});
    }
    static void Frame() { Engine::Tick(1 / 60.0f); }
};

// "D" down this frame, "H" held, "U" released this frame, "-" nothing.
std::string KeyState(KeyCode k) {
    // The letters add up in a fixed order: the frame of a press gives "DH", as a key that went
    // down also counts as held, and a release gives "U" alone.
    std::string s;
    if (Input::GetKeyDown(k)) s += "D";
    if (Input::GetKey(k)) s += "H";
    if (Input::GetKeyUp(k)) s += "U";
    return s.empty() ? "-" : s;
}

}  // namespace

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndQuickTapsSpanTwoFrames) {
    Input::FeedKey(KeyCode::A, true);
    EXPECT_EQ(KeyState(KeyCode::A), "-") << "events apply at the next input phase";
    Frame();
    EXPECT_EQ(KeyState(KeyCode::A), "DH");
    EXPECT_TRUE(Input::anyKeyDown());
    // A second down event for a held key must not start a new press.
    Input::FeedKey(KeyCode::A, true);  // key repeat
    Frame();
    EXPECT_EQ(KeyState(KeyCode::A), "H");
    Input::FeedKey(KeyCode::A, false);
    Frame();
    EXPECT_EQ(KeyState(KeyCode::A), "U");
    Frame();
    EXPECT_EQ(KeyState(KeyCode::A), "-");

    // Press and release between two frames: the press shows first, the release next frame.
    Input::FeedKey(KeyCode::Escape, true);
    Input::FeedKey(KeyCode::Escape, false);
    // Three changes to one key need three frames, one for each: DH, U, DH.
    Input::FeedKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::backKeyDown());
    Frame();
    EXPECT_EQ(KeyState(KeyCode::Escape), "U");
    Frame();
    EXPECT_EQ(KeyState(KeyCode::Escape), "DH");
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheFirstFingerDrivesTheMouse) {
    Input::FeedTouch(InputEventType::TouchDown, 3, {10, 10});
    Input::FeedTouch(InputEventType::TouchMove, 3, {12, 10});
    Input::FeedTouch(InputEventType::TouchUp, 3, {15, 10});  // waits: a finger changes once a frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The move was merged into the frame of the landing: the phase stays Began, but the position
    // is already the moved one.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 10}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_TRUE(Input::mouseFromTouch());
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // From (12, 10) to (15, 10), measured against the previous frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{3, 0}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{15, 10, 0}));
    Frame();
    // An ended touch stays in the list for the frame that reports it and is gone in the next.
    EXPECT_EQ(Input::touchCount(), 0);

    Input::FeedTouch(InputEventType::TouchDown, 1, {0, 0});
    Frame();
    Input::FeedTouch(InputEventType::TouchDown, 2, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 1 had no event in this frame but remains listed, ahead of the finger that landed
    // later.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector3{0, 0, 0})) << "the first finger keeps the mouse";
    // Finger 2 stays down while the first is cancelled. The mouse button is released all the same
    // and does not pass to the remaining finger.
    Input::FeedTouch(InputEventType::TouchCancel, 1, {0, 0});
    Input::FeedTouch(InputEventType::TouchMove, 2, {60, 50});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_FALSE(Input::GetMouseButton(0));

    auto sink = std::make_shared<CaptureLogSink>();
    Debug::AddSink(sink);
    // Only two touches exist. A bad index gives a default touch and logs an error instead of
    // throwing.
    Touch none = Input::GetTouch(5);
    Debug::RemoveSink(sink);
    EXPECT_EQ(none.position, (Vector2{}));
    EXPECT_TRUE(sink->Contains("touchCount", LogType::Error));
}

TEST_F(InputTest, MouseButtonsTextAndScroll) {
    Input::FeedMouse(InputEventType::MouseMove, {100, 200});
    Input::FeedMouse(InputEventType::MouseDown, {100, 200}, 1);
    Input::FeedText("4");
    Input::FeedText("2");
    Input::FeedMouse(InputEventType::MouseScroll, {0, 1});
    // Events of one frame add up: the scroll becomes 1 + 2 = 3, and the texts join in the order
    // they were fed.
    Input::FeedMouse(InputEventType::MouseScroll, {0, 2});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::mouseFromTouch());
    EXPECT_EQ(Input::inputString(), "42");
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    // Text and scroll last for one frame, while a held button stays down until it is released.
    Frame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{}));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, ClipboardIsInMemoryUntilABackendIsInstalled) {
    Input::Clipboard::Set("code 1234");
    EXPECT_EQ(Input::Clipboard::Get(), "code 1234");
    std::string system = "from the system";
    Input::Clipboard::SetBackend([&] { return system; }, [&](std::string_view t) { system = t; });
    // Once a backend is installed, reads go to it and no longer give the text kept in memory.
    EXPECT_EQ(Input::Clipboard::Get(), "from the system");
    Input::Clipboard::Set("copied");
    EXPECT_EQ(system, "copied");
}

TEST_F(InputTest, ScriptedInputFeedsItsStepsAtTheirFrames) {
    std::vector<std::string> seen;
    // Declared after seen, so it goes out of scope before the vector its handler writes to.
    ScopedConnection watch = Input::afterApply().Connect([&] {
        std::string s = std::to_string(Time::frameCount()) + ":";
        if (Input::GetKeyDown(KeyCode::Space)) s += "space-down ";
        if (Input::GetKeyUp(KeyCode::Space)) s += "space-up ";
        for (const Touch& t : Input::touches())
            s += "f" + std::to_string(t.fingerId) + "@" + std::to_string(int(t.position.x)) + "/" +
                 std::to_string(int(t.phase)) + " ";
        seen.push_back(s);
    });
    ScriptedInput in;
    // Steps follow one another: the key goes down in frame 1 and up in frame 3, after 2 frames.
    // The drag lands in frame 4, moves by 10 in each of frames 5 to 7 and lifts in frame 8.
    in.Press(KeyCode::Space, 2).Drag({0, 0}, {30, 0}, 3);
    // Leaves frame 9 without any event, which shows up as an empty entry.
    in.AtFrame(10).Tap({5, 5});
    for (int i = 0; i < 11; ++i)
        Frame();
    EXPECT_TRUE(in.Done());
    const std::vector<std::string> expected = {
        "1:space-down ", "2:",         "3:space-up ", "4:f0@0/0 ",  "5:f0@10/1 ", "6:f0@20/1 ",
        "7:f0@30/1 ",    "8:f0@30/3 ", "9:",          "10:f0@5/0 ", "11:f0@5/3 ",
    };
    EXPECT_EQ(seen, expected);
}

/*
 * Feeds hand-built SDL events to a DesktopEventMapper and checks the actions that come out, then
 * applies actions to the engine and checks what the screen and components see. No window is
 * opened: each helper fills just the fields of one event kind, and Map returns the actions from
 * one event. The mapper lives through a whole test and remembers sizes, held fingers and the
 * minimised state, so the order of events inside a test matters. The last test skips the mapper
 * and covers the second half of the path, ApplyDesktopAction.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/DesktopInput.h"

namespace sq {
namespace {

SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}
// The default which of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the event
// as one SDL made from a touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window from its top left, not in window units as
// for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

class DesktopInputTest : public testing::Test {
protected:
    void SetUp() override { mapper.SetSizes(640, 360, 1280, 720); }  // a 2x high-DPI window
    std::vector<DesktopAction> Map(const SDL_Event& e) {
        std::vector<DesktopAction> out;
        mapper.Map(e, out);
        return out;
    }
    DesktopEventMapper mapper;
};

TEST_F(DesktopInputTest, MouseBecomesPixelsFromTheBottomLeftAndSynthesisedMiceAreDropped) {
    auto a = Map(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].input.type, InputEventType::MouseDown);
    EXPECT_EQ(a[0].input.button, 0);
    // Window units double to pixels and y flips: x is 10 * 2 = 20, and 20 * 2 = 40 down from the
    // top is 680 up from the bottom.
    EXPECT_EQ(a[0].input.position, (Vector2{20, 720 - 40}));
    // SDL numbers the right button 3 and the engine 1, so the number has to be mapped, not passed
    // through.
    EXPECT_EQ(Map(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0))[0].input.button, 1);
    EXPECT_TRUE(Map(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0)).empty());
    // SDL's mouse copy of a touch would press twice.
    EXPECT_TRUE(Map(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(DesktopInputTest, FingersGetSmallIdsThatAreReusedAfterRelease) {
    auto down = [&](SDL_FingerID id, float x, float y) {
        return Map(Finger(SDL_FINGERDOWN, id, x, y)).at(0).input;
    };
    InputEvent first = down(9001, 0.25f, 0.25f);
    EXPECT_EQ(first.type, InputEventType::TouchDown);
    EXPECT_EQ(first.fingerId, 0);
    // Fractions scale by the pixel size: 0.25 * 1280 = 320, and 720 - 0.25 * 720 = 540 after the
    // flip.
    EXPECT_EQ(first.position, (Vector2{320, 540}));
    EXPECT_EQ(down(77, 0.5f, 0.5f).fingerId, 1);
    EXPECT_EQ(Map(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.6f)).at(0).input.fingerId, 1);
    auto up = Map(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    EXPECT_EQ(up.at(0).input.type, InputEventType::TouchUp);
    EXPECT_EQ(up.at(0).input.fingerId, 0);
    // Finger 77 still holds id 1 here, so the new finger takes id 0, which the release of 9001
    // freed.
    EXPECT_EQ(down(5, 0, 0).fingerId, 0);
    EXPECT_TRUE(Map(Finger(SDL_FINGERMOTION, 1234, 0, 0)).empty()) << "a finger never seen going down";
}

TEST_F(DesktopInputTest, KeysMapToKeyCodesWithoutRepeats) {
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_w, KeyCode::W},           {SDLK_a, KeyCode::A},
        {SDLK_UP, KeyCode::UpArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_F12, KeyCode::F12},       {SDLK_3, KeyCode::Alpha3},
        {SDLK_KP_0, KeyCode::Keypad0},  {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [sdl, key] : table)
        EXPECT_EQ(KeyCodeFromSdl(sdl), key) << SDL_GetKeyName(sdl);
    auto a = Map(Key(SDL_KEYDOWN, SDLK_s));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].input.type, InputEventType::KeyDown);
    EXPECT_EQ(a[0].input.key, KeyCode::S);
    EXPECT_TRUE(Map(Key(SDL_KEYDOWN, SDLK_s, true)).empty());
    EXPECT_EQ(Map(Key(SDL_KEYUP, SDLK_s))[0].input.type, InputEventType::KeyUp);
    // A key that maps to KeyCode::None yields no action at all, rather than a KeyDown without a
    // key.
    EXPECT_TRUE(Map(Key(SDL_KEYDOWN, SDLK_CAPSLOCK)).empty());
}

TEST_F(DesktopInputTest, WindowEventsBecomeQuitFocusPauseAndResize) {
    using K = DesktopAction::Kind;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Map(quit).at(0).kind, K::Quit);
    EXPECT_EQ(Map(Window(SDL_WINDOWEVENT_CLOSE)).at(0).kind, K::Quit);
    auto focus = Map(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(focus.at(0).kind, K::Focus);
    EXPECT_FALSE(focus.at(0).on);
    EXPECT_TRUE(Map(Window(SDL_WINDOWEVENT_FOCUS_GAINED)).at(0).on);
    // This must come before the first minimise: a restore is a resume only if a pause went out
    // earlier.
    EXPECT_TRUE(Map(Window(SDL_WINDOWEVENT_RESTORED)).empty()) << "restoring a window that was not minimised";
    auto pause = Map(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(pause.at(0).kind, K::Pause);
    EXPECT_TRUE(pause.at(0).on);
    // A second minimise is swallowed, so pauses and resumes stay paired; the restore below then
    // gives the single resume, with on false.
    EXPECT_TRUE(Map(Window(SDL_WINDOWEVENT_MINIMIZED)).empty());
    EXPECT_FALSE(Map(Window(SDL_WINDOWEVENT_RESTORED)).at(0).on);

    // The event carries window units, and the 2x ratio from SetSizes is kept: 300 x 500 becomes
    // 600 x 1000 pixels.
    auto resize = Map(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 500));
    ASSERT_EQ(resize.size(), 1u);
    EXPECT_EQ(resize[0].kind, K::Resize);
    EXPECT_EQ(resize[0].width, 600);
    EXPECT_EQ(resize[0].height, 1000);
    // The mapper takes on the new size itself while mapping the resize, so the top edge is now at
    // 1000 and no longer at 720.
    EXPECT_EQ(Map(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0))[0].input.position, (Vector2{0, 1000}));
}

// Logs each focus and pause callback as a word, so that one comparison checks both which callbacks
// arrived and their order.
struct AppEvents : Component {
    SQ_COMPONENT(AppEvents, "Tests.AppEvents")
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

TEST(DesktopActions, ReachTheEngineTheScreenAndTheComponents) {
    // The engine's state is global, so the test starts from a reset and ends with one, which also
    // has to clear the quit request.
    Engine::Reset();
    auto* rec = GameObject::Create("Rec")->AddComponent<AppEvents>();
    auto act = [](DesktopAction::Kind k, bool on, int w = 0, int h = 0) {
        DesktopAction a;
        a.kind = k, a.on = on, a.width = w, a.height = h;
        ApplyDesktopAction(a);
    };
    act(DesktopAction::Kind::Focus, false);
    act(DesktopAction::Kind::Pause, true);
    act(DesktopAction::Kind::Pause, false);
    act(DesktopAction::Kind::Focus, true);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    // A safe area smaller than the screen is set first, so the check below proves that a resize
    // replaces it with the full new rectangle.
    Screen::SetSafeArea({0, 50, 720, 1180});
    act(DesktopAction::Kind::Resize, false, 720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
    act(DesktopAction::Kind::Resize, false, 1280, 720);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    EXPECT_FALSE(Engine::quitRequested());
    act(DesktopAction::Kind::Quit, true);
    EXPECT_TRUE(Engine::quitRequested());
    Engine::Reset();
    EXPECT_FALSE(Engine::quitRequested());
}

}  // namespace
}  // namespace sq

/*
 * Builds a small widget tree on a new canvas for each test, drives it with scripted pointer and
 * key input, and compares values, events and screen rectangles with worked-out results. Positions
 * count from the parent's centre unless an anchor is passed, while taps use screen points with y
 * upward and the canvas centre at (400, 300). A script takes effect only as frames run, so every
 * batch of input is followed by frames before its results are read. Within a test, each batch
 * starts from the state the one before left.
 */
#include <memory>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIDrawList.h"

using namespace sq;
using namespace sq::test;

struct Widgets : UITest {
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // Runs frames until the script has no steps left. The bound of 200 rounds keeps a script that
    // does not finish from hanging the test, and one more round follows before the caller reads
    // results.
    static void Play(ScriptedInput& in) {
        for (int guard = 0; guard < 200 && !in.Done(); ++guard)
            Frames();
        Frames();
    }
    Canvas* canvas = nullptr;
};

TEST_F(Widgets, ToggleGroupKeepsOneOnAndReportsRealChangesOnly) {
    auto* group = MakeRect("Group", canvas, {0, 0}, {600, 100})->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        std::string name = "T" + std::to_string(i);
        Image* bg = MakeImage(name.c_str(), group, {-200.0f + 200 * i, 0}, {100, 100});
        auto* t = bg->gameObject().AddComponent<Toggle>();
        t->graphic = MakeImage("Check", bg, {0, 0}, {50, 50});
        // The start state is set before the toggle joins the group and before the listener is
        // connected, so the setup leaves no entries in the list of changes.
        t->SetIsOnWithoutNotify(i == 1);
        t->SetGroup(group);
        // The name is captured by value because it is a local of this loop pass, while the
        // listener runs much later.
        t->onValueChanged.Connect([&changes, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frames();
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    EXPECT_EQ(toggles[0]->graphic->rendererAlpha(), 0);
    EXPECT_EQ(toggles[1]->graphic->rendererAlpha(), 1);

    ScriptedInput in;
    in.Tap({200, 300});  // T0
    Play(in);
    // The order matters: the old toggle reports off before the new one reports on. T2 was off and
    // stays off, so it reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"T1-", "T0+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));

    changes.clear();
    in.Now().Tap({200, 300});  // the one that is on: stays on
    Play(in);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggles[0]->isOn());

    // With this flag set, the same tap that had no effect before may turn off the last toggle that
    // is on.
    group->allowSwitchOff = true;
    in.Now().Tap({200, 300});
    Play(in);
    EXPECT_EQ(changes, (std::vector<std::string>{"T0-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, SliderValueFollowsThePointerAlongItsTrack) {
    // A 400-unit track from x 200 to 600; fill and handle areas span it.
    Image* back = MakeImage("Slider", canvas, {0, 0}, {400, 40});
    auto* slider = back->gameObject().AddComponent<Slider>();
    RectTransform* fillArea = Fill(MakeRect("FillArea", back, {}, {}));
    slider->fillRect = Fill(MakeRect("Fill", fillArea, {}, {}));
    RectTransform* handleArea = Fill(MakeRect("HandleArea", back, {}, {}));
    slider->handleRect = MakeRect("Handle", handleArea, {0, 0}, {20, 0});
    slider->handleRect->gameObject().AddComponent<Image>();
    slider->minValue = 0;
    slider->maxValue = 6;
    // Starts outside the slider's range of 0 to 6, so a callback that does not run cannot pass for
    // a correct value.
    float reported = -1;
    slider->onValueChanged.Connect([&](float v) { reported = v; });

    struct Case {
        const char* name;
        Slider::Direction direction;
        bool whole;
        float pressX, dragX;
        float atPress, atEnd;
    };
    // The value is (x - 200) / 400 * 6. Pressing at 300 gives 1.5, or 6 - 1.5 = 4.5 from right to
    // left. With whole numbers, 310 gives 1.65 and rounds to 2, and 470 gives 4.05 and rounds to
    // 4. Dragging to 780 would give 8.7 and is held at 6.
    const Case cases[] = {
        {"left to right", Slider::Direction::LeftToRight, false, 300, 500, 1.5f, 4.5f},
        {"right to left", Slider::Direction::RightToLeft, false, 300, 500, 4.5f, 1.5f},
        {"whole numbers", Slider::Direction::LeftToRight, true, 310, 470, 2, 4},
        {"dragged past the end clamps", Slider::Direction::LeftToRight, false, 400, 780, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->direction = c.direction;
        slider->wholeNumbers = c.whole;
        ScriptedInput in;
        in.Down({c.pressX, 300});
        // The button is still down here, so this checks that the press alone moves the value,
        // before any drag.
        Frames(2);
        EXPECT_NEAR(slider->value(), c.atPress, 1e-3f);
        in.Now().MoveTo({c.dragX, 300}, 3).Up();
        Play(in);
        EXPECT_NEAR(slider->value(), c.atEnd, 1e-3f);
        EXPECT_NEAR(reported, c.atEnd, 1e-3f);
    }
    // The fill runs from the start to the value, and the handle sits on it.
    slider->direction = Slider::Direction::LeftToRight;
    // The last case left whole numbers off; otherwise 1.5 would be rounded. A quarter of the range
    // fills 100 of the 400 units, from x 200 to 300.
    slider->SetValue(1.5f);
    ExpectRectNear(ScreenRect(slider->fillRect.Get()), {200, 280, 100, 40});
    EXPECT_NEAR(ScreenRect(slider->handleRect.Get()).center().x, 300, 1e-3f);
}

TEST_F(Widgets, ScrollViewClampsMovesByNormalizedPositionAndClipsItsContent) {
    // A 200 x 200 viewport at the screen centre over a 200 x 600 column anchored to its top.
    Image* view = MakeImage("View", canvas, {0, 0}, {200, 200});
    view->gameObject().AddComponent<Mask>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    // Anchor and pivot both sit at the top, so an anchored y of 0 shows the top of the column and
    // 600 - 200 = 400 shows its bottom.
    RectTransform* content = MakeRect("Content", view, {0, 0}, {200, 600}, {0.5f, 1}, {0.5f, 1});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content stays where the drag leaves it, so the positions can be compared
    // closely.
    scroll->inertia = false;
    Image* bar = MakeImage("Bar", canvas, {150, 0}, {20, 200});
    auto* scrollbar = bar->gameObject().AddComponent<Scrollbar>();
    scrollbar->direction = Scrollbar::Direction::BottomToTop;
    scrollbar->handleRect = Fill(MakeRect("Handle", bar, {}, {}));
    scroll->verticalScrollbar = scrollbar;
    // The scrollbar was assigned when the component was already enabled, so it has to be switched
    // off and on for the link to be made.
    scroll->SetEnabled(false);
    scroll->SetEnabled(true);  // connects the scrollbar
    Image* first = MakeImage("First", content, {0, -50}, {200, 100}, {0.5f, 1});
    Image* last = MakeImage("Last", content, {0, -250}, {200, 100}, {0.5f, 1});  // just below the view
    Frames();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "at the top";
    // The handle's share is the visible part of the content, 200 / 600.
    EXPECT_NEAR(scrollbar->size(), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(scrollbar->value(), 1, 1e-4f);

    // Dragging down past the top clamps; dragging up far stops at the bottom.
    ScriptedInput in;
    in.Drag({400, 300}, {400, 200}, 4);
    Play(in);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // This moves up by 490, more than the 400 there is to scroll, so the content stops at 400. The
    // drag starts at y 210 because the press must land inside the view, which spans 200 to 400.
    in.Now().Drag({400, 210}, {400, 700}, 6);
    Play(in);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(scrollbar->value(), 0, 1e-4f);

    // Position and scrollbar are linked both ways: halfway gives 0.5 * 400 = 200, and setting the
    // bar to 1 brings the content back to the top. The hit checks below need it there.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    scrollbar->SetValue(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);

    // Drawn items carry the viewport as their clip; what lies outside is not hit.
    std::vector<UIDrawCommand> draw;
    BuildUIDrawList(draw);
    int clippedItems = 0;
    for (auto& c : draw)
        if (c.objectId == first->gameObject().GetInstanceID() ||
            c.objectId == last->gameObject().GetInstanceID()) {
            ++clippedItems;
            EXPECT_TRUE(c.clipped);
            ExpectRectNear(c.clip, {300, 200, 200, 200});
        }
    // Last is outside the view but still has a draw item, cut off by the clip. The count also
    // makes sure that the checks in the loop ran.
    EXPECT_EQ(clippedItems, 2);
    // First covers y 300 to 400 and Last covers 100 to 200, so both points lie inside their images
    // and only the clip makes the second one miss.
    EXPECT_EQ(TopAt({400, 350}), "First");
    EXPECT_EQ(TopAt({400, 150}), "") << "Last lies below the viewport";
}

TEST_F(Widgets, InputFieldTakesOnlyWhatItsContentTypeAllows) {
    Image* box = MakeImage("Field", canvas, {0, 0}, {300, 60});
    auto* field = box->gameObject().AddComponent<InputField>();
    auto* label = MakeRect("Label", box, {0, 0}, {280, 50})->gameObject().AddComponent<Text>();
    auto* hint = MakeRect("Hint", box, {0, 0}, {280, 50})->gameObject().AddComponent<Text>();
    field->textComponent = label;
    field->placeholder = hint;
    field->contentType = InputField::ContentType::Pin;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.Connect([&](const std::string& t) { ended.push_back(t); });
    Frames();
    EXPECT_TRUE(hint->enabled());

    ScriptedInput in;
    in.Type("12").Wait(2);
    Play(in);
    EXPECT_EQ(field->text(), "") << "typing needs focus";

    Input::Clipboard::Set("9x8");
    // The text goes from "12" (the letter is dropped) to "1" after the backspace, then to "198" as
    // the paste loses its x. Of the three sevens only one fits within the limit of 4.
    in.Now().Tap({400, 300}).Type("1a2").Press(KeyCode::Backspace).KeyDown(KeyCode::LeftControl);
    in.Press(KeyCode::V).KeyUp(KeyCode::LeftControl).Type("777");
    Play(in);
    EXPECT_EQ(field->text(), "1987") << "digits only, up to the limit";
    // The label shows one star per character, while the field keeps the real text.
    EXPECT_EQ(label->text, "****");
    EXPECT_FALSE(hint->enabled());
    EXPECT_TRUE(field->isFocused());

    in.Now().Press(KeyCode::Return);
    Play(in);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"1987"}));

    field->contentType = InputField::ContentType::IntegerNumber;
    // A minus is kept only at the start, so the second one goes, and so does the x. The limit of 4
    // still holds, and "-123" just fits.
    field->SetText("-12-3x");
    EXPECT_EQ(field->text(), "-123");
}

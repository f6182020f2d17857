/*
 * Drives the event system with scripted fingers, mouse and frames, and checks which widgets get
 * presses, clicks, drags, drops, selection and tint. The fixture lays out two buttons that add
 * different amounts to one counter, and PointerRecorder writes down the events an object receives
 * where their order matters. A test queues steps on a ScriptedInput, lets frames run and then
 * reads the results. Steps added after frames have run start with Now(), so that they continue
 * from the current frame.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

using namespace sq;
using namespace sq::test;

namespace {

// Journals every pointer event it receives as "<object>.<event>".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
    SQ_COMPONENT(PointerRecorder, "Tests.PointerRecorder")
public:
    // Not owned. Several recorders may share one journal, which then shows the order of events
    // across objects; with null nothing is written.
    std::vector<std::string>* journal = nullptr;
    bool throwOnClick = false;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override {
        // The event is noted before the throw, so a journal would still show a click whose handler
        // failed.
        Note("click");
        if (throwOnClick) throw std::runtime_error("boom");
    }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }

private:
    // Consecutive equal drag events become one entry, because their number depends on how many
    // frames the move takes. Repeats of other events are kept, so a doubled "up" or "click" would
    // show.
    void Note(const char* what) {
        std::string e = gameObject().name() + "." + what;
        if (journal && (journal->empty() || journal->back() != e || e.find(".drag") == std::string::npos))
            journal->push_back(e);
    }
};

// Button covers (300, 250) to (500, 350) and Other (50, 250) to (150, 350).
struct EventRouting : UITest {
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        button = MakeImage("Button", canvas, {0, 0}, {200, 100})->gameObject().AddComponent<Button>();
        clicks = std::make_shared<int>(0);
        // The handlers hold their own reference to the counter instead of capturing the fixture.
        auto counter = clicks;
        button->onClick.Connect([counter] { ++*counter; });
        auto* other = MakeImage("Other", canvas, {-300, 0}, {100, 100})->gameObject().AddComponent<Button>();
        // Adding 100 sets a click on the wrong button apart: one click on each would give 101.
        other->onClick.Connect([counter] { *counter += 100; });
    }
    // Runs the script to its end plus a frame.
    static void Play(ScriptedInput& in) {
        // The limit of 200 frames ends the loop even if a script never reports that it is done.
        for (int guard = 0; guard < 200 && !in.Done(); ++guard)
            Frames();
        Frames();
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    std::shared_ptr<int> clicks;
    // centre lies on Button; outside lies on neither button.
    const Vector2 centre{400, 300}, outside{700, 50};
};

}  // namespace

TEST_F(EventRouting, ClickNeedsPressAndReleaseOnTheSameWidget) {
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&, Vector2, Vector2)> script;
        int clicks;
    };
    // What counts is where a pointer goes down and where it comes up, not its path: leaving the
    // button and coming back still clicks.
    const Case cases[] = {
        {"tap", [](ScriptedInput& in, Vector2 c, Vector2) { in.Tap(c); }, 1},
        {"mouse click", [](ScriptedInput& in, Vector2 c, Vector2) { in.UseMouse().Tap(c); }, 1},
        {"press, drag out, release outside",
         [](ScriptedInput& in, Vector2 c, Vector2 o) { in.Drag(c, o, 5); }, 0},
        {"press outside, release on it", [](ScriptedInput& in, Vector2 c, Vector2 o) { in.Drag(o, c, 5); },
         0},
        {"press on another button, release on it",
         [](ScriptedInput& in, Vector2 c, Vector2) {
             // (100, 300) is the middle of Other. The expected 0 covers both buttons, as a click
             // on Other would leave 100.
             in.Drag({100, 300}, c, 5);
         },
         0},
        {"wander off and come back",
         [](ScriptedInput& in, Vector2 c, Vector2 o) { in.Down(c).MoveTo(o, 3).MoveTo(c, 3).Up(); }, 1},
        {"two fingers tap at once",
         [](ScriptedInput& in, Vector2 c, Vector2) {
             // Tap advances the script's cursor, so the start is remembered and the second finger
             // is set back to it. Both fingers then press during the same frames, and each of them
             // makes a click of its own.
             int start = in.cursor();
             in.Tap(c);
             in.AtFrame(start).UseFinger(1).Tap(c + Vector2{20, 0});
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *clicks = 0;
        ScriptedInput in;
        c.script(in, centre, outside);
        Play(in);
        EXPECT_EQ(*clicks, c.clicks);
    }
}

TEST_F(EventRouting, NothingClicksWhileNotInteractableOrTheEventSystemIsOff) {
    struct Case {
        const char* name;
        std::function<void()> block, unblock;
    };
    // The group sits on the canvas, so its case checks that the setting reaches a button further
    // down.
    CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
    const Case cases[] = {
        {"button not interactable", [&] { button->SetInteractable(false); },
         [&] { button->SetInteractable(true); }},
        {"canvas group not interactable", [&] { group->interactable = false; },
         [&] { group->interactable = true; }},
        {"event system off", [&] { events->SetEnabled(false); }, [&] { events->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *clicks = 0;
        c.block();
        ScriptedInput in;
        in.Tap(centre);
        Play(in);
        EXPECT_EQ(*clicks, 0);
        c.unblock();
        // The counter is not reset before this tap. A total of 1 shows that the block is gone and
        // that the blocked tap was not delivered late.
        in.Now().Tap(centre);
        Play(in);
        EXPECT_EQ(*clicks, 1);
    }
}

TEST_F(EventRouting, SwitchingTheEventSystemOffMidPressReleasesWithoutClick) {
    std::vector<std::string> journal;
    auto* rec = button->gameObject().AddComponent<PointerRecorder>();
    rec->journal = &journal;
    ScriptedInput in;
    in.Down(centre);
    Frames(2);
    EXPECT_TRUE(button->isPointerDown());
    // The checks follow without a frame in between: switching off has to release the press during
    // the call itself, with an up and no click.
    events->SetEnabled(false);
    EXPECT_FALSE(button->isPointerDown());
    EXPECT_EQ(journal, (std::vector<std::string>{"Button.down", "Button.up"}));
    // The finger lifts only now. The widget has already had its up, so the journal must stay at
    // two entries.
    in.Now().Up();
    events->SetEnabled(true);
    Play(in);
    EXPECT_EQ(*clicks, 0);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(EventRouting, DragStartsPastTheThresholdAndDropsOnTheTargetUnderThePointer) {
    std::vector<std::string> journal;
    auto* source =
        MakeImage("Source", canvas, {-250, 0}, {100, 100})->gameObject().AddComponent<PointerRecorder>();
    auto* target =
        MakeImage("Target", canvas, {250, 0}, {100, 100})->gameObject().AddComponent<PointerRecorder>();
    source->journal = target->journal = &journal;
    ScriptedInput in;
    // (150, 300) is the middle of Source.
    in.Down({150, 300}).MoveTo({155, 300}, 1);
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"Source.down"})) << "5 pixels stay below the drag threshold";
    // The target's middle. The pointer comes up off Source, so Source gets no click. The drop
    // reaches the target before the source hears that the drag has ended.
    in.Now().MoveTo({650, 300}, 4).Up();
    Play(in);
    EXPECT_EQ(journal, (std::vector<std::string>{"Source.down", "Source.begin", "Source.drag", "Source.up",
                                                 "Target.drop", "Source.end"}));
}

TEST_F(EventRouting, ScrollingAButtonListTakesThePressAwayFromTheButton) {
    RectTransform* view = MakeRect("View", canvas, {0, 0}, {300, 300});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    MakeImage("ViewBack", view, {0, 0}, {300, 300});
    // Three times as tall as the view and hung from its top edge, so the content has 600 units to
    // scroll.
    RectTransform* content = MakeRect("Content", view, {0, 0}, {300, 900}, {0.5f, 1}, {0.5f, 1});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content stays where the finger leaves it, which gives the check below a
    // fixed value.
    scroll->inertia = false;
    auto* item =
        MakeImage("Item", content, {0, -50}, {200, 80}, {0.5f, 1})->gameObject().AddComponent<Button>();
    int itemClicks = 0;
    item->onClick.Connect([&] { ++itemClicks; });
    button->gameObject().SetActive(false);

    ScriptedInput in;
    in.Drag({400, 400}, {400, 500}, 5);  // drag the list up by 100 pixels, starting on the item
    Play(in);
    EXPECT_EQ(itemClicks, 0);
    // The button must have lost its press when the scrolling took over, or it would stay drawn as
    // pressed.
    EXPECT_FALSE(item->isPointerDown());
    // The list follows the pointer from where the drag began, the first move of 20 pixels.
    EXPECT_NEAR(content->anchoredPosition().y, 80, 1e-3f);

    // The item's middle was at y 400 and moved up by 80 with the content. Nothing masks the view,
    // so the item can be hit above the view's top edge at 450.
    in.Now().Tap({400, 480});
    Play(in);
    EXPECT_EQ(itemClicks, 1);
}

TEST_F(EventRouting, PressSelectsAndPressingElsewhereDeselects) {
    // Covers the whole canvas but lies below the buttons, so the second tap lands on a graphic
    // that cannot be selected.
    MakeImage("Background", canvas, {0, 0}, {800, 600})->transform().SetAsFirstSibling();
    ScriptedInput in;
    in.Tap(centre);
    Play(in);
    EXPECT_EQ(events->currentSelectedGameObject(), &button->gameObject());
    EXPECT_EQ(button->currentState(), Selectable::State::Selected);
    in.Now().Tap(outside);
    Play(in);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventRouting, ButtonTintFollowsHoverAndPress) {
    auto* image = button->GetComponent<Image>();
    ScriptedInput in;
    // A mouse is needed here, as it can hover without pressing. It starts outside so that it has
    // to enter the button.
    in.UseMouse().MoveTo(outside).MoveTo(centre);
    Frames(4);
    EXPECT_EQ(image->tint(), button->colors.highlightedColor);
    in.Now().Down(centre);
    Frames(2);
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    // The tint must change within this call, while the mouse button is still held.
    button->SetInteractable(false);
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
}

TEST_F(EventRouting, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto sink = std::make_shared<CaptureLogSink>();
    Debug::AddSink(sink);
    // The recorder sits on the same object as the Button, so one click goes to both; the count
    // below shows that the throw did not cost the Button its click.
    auto* rec = button->gameObject().AddComponent<PointerRecorder>();
    rec->throwOnClick = true;
    ScriptedInput in;
    in.Tap(centre);
    Play(in);
    Debug::RemoveSink(sink);
    EXPECT_EQ(*clicks, 1);
    EXPECT_TRUE(sink->Contains("boom", LogType::Exception));
}

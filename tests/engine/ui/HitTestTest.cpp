/*
 * Checks which graphic lies on top at a screen point, for nested rectangles, stacked canvases,
 * groups, masks, world-space canvases and zero scales. TopAt gives the name of the topmost hit, or
 * an empty string when nothing is hit, while RaycastAll lists the hits from front to back. The
 * scenes are built step by step and changed between checks, so a later check depends on the
 * settings made before it.
 */
#include "UITestSupport.h"
#include "engine/core/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"

using namespace sq;
using namespace sq::test;

struct HitTest : UITest {};

TEST_F(HitTest, TopmostGraphicWinsThroughNestedRects) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Back covers (200, 100) to (600, 500), Panel (300, 200) to (500, 400), and Child reaches from
    // x 500 to 600.
    Image* back = MakeImage("Back", canvas, {0, 0}, {400, 400});
    Image* panel = MakeImage("Panel", back, {0, 0}, {200, 200});
    MakeImage("Child", panel, {150, 0}, {100, 100});  // sticks out of its parent
    MakeImage("Sibling", canvas, {-150, 0}, {60, 60});
    EXPECT_EQ(TopAt({400, 300}), "Panel");
    EXPECT_EQ(TopAt({550, 300}), "Child");    // hits outside the parent's rectangle count
    EXPECT_EQ(TopAt({250, 300}), "Sibling");  // a later sibling of the root is drawn above
    EXPECT_EQ(TopAt({210, 110}), "Back");
    EXPECT_EQ(TopAt({10, 10}), "");

    std::vector<RaycastResult> hits;
    // (560, 300) is on Child and Back but beyond Panel, whose right edge is at 500.
    events->RaycastAll({560, 300}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].gameObject->name(), "Back");
    EXPECT_GT(hits[0].depth, hits[1].depth);

    panel->gameObject().SetActive(false);
    // Child went with its inactive parent, although it has not been switched off itself.
    EXPECT_EQ(TopAt({550, 300}), "Back");
}

TEST_F(HitTest, CanvasesStackBySortingOrderThenHierarchy) {
    Canvas* high = MakeCanvas("High", 5);
    MakeImage("HighImage", high, {0, 0}, {100, 100});
    Canvas* low = MakeCanvas("Low", 0);
    MakeImage("LowImage", low, {0, 0}, {300, 300});
    Canvas* sameAsLow = MakeCanvas("SameAsLow", 0);
    MakeImage("LaterImage", sameAsLow, {100, 0}, {100, 100});
    EXPECT_EQ(TopAt({400, 300}), "HighImage");   // created first, sorted above
    EXPECT_EQ(TopAt({500, 300}), "LaterImage");  // equal order: the later root
    // Now below the 0 of Low, whose image also covers the centre.
    high->sortingOrder = -1;
    EXPECT_EQ(TopAt({400, 300}), "LowImage");

    // A nested canvas that overrides sorting leaves its parent's layer.
    Canvas* nested = MakeCanvas("Nested", 10, &low->transform());
    nested->overrideSorting = true;
    MakeImage("NestedImage", nested, {0, 0}, {50, 50});
    EXPECT_EQ(TopAt({400, 300}), "NestedImage");
    // The answer stays the same for another reason: Nested now sorts within Low at 0, still above
    // High at -1, and is drawn over its parent's image.
    nested->overrideSorting = false;
    EXPECT_EQ(TopAt({400, 300}), "NestedImage");
    // This separates the two cases: with its own 10 the nested canvas would still win, but at its
    // parent's -5 it falls below High.
    low->sortingOrder = -5;
    EXPECT_EQ(TopAt({400, 300}), "HighImage") << "the nested canvas sorts with its parent again";
}

TEST_F(HitTest, RaycastTargetGroupsMasksAndRaycasterDecideWhatIsHit) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* back = MakeImage("Back", canvas, {0, 0}, {400, 400});
    Image* front = MakeImage("Front", canvas, {0, 0}, {100, 100});
    EXPECT_EQ(TopAt({400, 300}), "Front");

    front->raycastTarget = false;
    EXPECT_EQ(TopAt({400, 300}), "Back");
    front->raycastTarget = true;

    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(TopAt({400, 300}), "Back");
    // Alpha and blocking are separate: zero alpha hides a group but does not let the pointer
    // through.
    group->alpha = 0;
    group->blocksRaycasts = true;
    EXPECT_EQ(TopAt({400, 300}), "Front") << "an invisible group still blocks";

    // A group above can let a subtree through; one below that ignores its parents blocks again.
    auto* outer = back->gameObject().AddComponent<CanvasGroup>();
    outer->blocksRaycasts = false;
    // Its middle is (400 + 150, 300 + 150) = (550, 450), inside Back and away from Front.
    Image* inner = MakeImage("Inner", back, {150, 150}, {40, 40});
    EXPECT_EQ(TopAt({550, 450}), "");
    // The new group blocks by default and stops the outer group's setting from reaching Inner.
    inner->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(TopAt({550, 450}), "Inner");

    // A mask clips the hits of its children to its rectangle.
    RectTransform* view = MakeRect("View", canvas, {-250, 0}, {100, 100});
    view->gameObject().AddComponent<RectMask2D>();
    MakeImage("Row", view, {0, 0}, {300, 20});
    EXPECT_EQ(TopAt({150, 300}), "Row");
    // Row reaches from x 0 to 300, but the view begins at 100 and Back only at 200, so nothing is
    // left at 90.
    EXPECT_EQ(TopAt({90, 300}), "") << "outside the mask";

    // A disabled raycaster takes the whole canvas out of hit testing; Front would be hit here
    // otherwise.
    canvas->gameObject().AddComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TopAt({400, 300}), "");
}

TEST_F(HitTest, WorldSpaceCanvasIsHitThroughTheMainCameraBelowScreenCanvases) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>();  // at the origin looking along +z

    Canvas* world = MakeCanvas("World");
    world->renderMode = RenderMode::WorldSpace;
    world->rectTransform()->SetSizeDelta({200, 200});
    world->transform().SetPosition({0, 0, 10});
    world->transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 2 world units
    MakeImage("Sign", world, {0, 0}, {200, 200});
    // 1 x 1 world units at half the distance. The ray through the screen's centre meets both
    // signs.
    Canvas* near = MakeCanvas("Near");
    near->renderMode = RenderMode::WorldSpace;
    near->rectTransform()->SetSizeDelta({100, 100});
    near->transform().SetPosition({0, 0, 5});
    near->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    MakeImage("NearSign", near, {0, 0}, {100, 100});

    EXPECT_EQ(TopAt({400, 300}), "NearSign");
    std::vector<RaycastResult> hits;
    events->RaycastAll({400, 300}, hits);
    ASSERT_EQ(hits.size(), 2u);
    // World-space hits are ordered by distance from the camera, the nearest first.
    EXPECT_NEAR(hits[0].distance, 5, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 10, 1e-3f);

    // Turned away from the camera a canvas is not hit, and the ray goes on to the one behind it.
    near->transform().SetEulerAngles({0, 180, 0});  // seen from behind
    EXPECT_EQ(TopAt({400, 300}), "Sign");

    // The order of -100 does not matter against world space; it only ranks screen canvases among
    // themselves.
    Canvas* overlay = MakeCanvas("Overlay", -100);
    MakeImage("Hud", overlay, {0, 0}, {50, 50});
    EXPECT_EQ(TopAt({400, 300}), "Hud") << "screen-space canvases lie above world-space ones";
}

// A panel hidden by scaling it to nothing must not catch the taps meant for what lies below.
TEST_F(HitTest, AGraphicScaledToNothingIsNeverHit) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Back", canvas, {0, 0}, {600, 500});
    Image* hidden = MakeImage("Hidden", canvas, {0, 0}, {200, 200});
    Image* button = MakeImage("Button", hidden, {0, -50}, {100, 40});
    EXPECT_EQ(TopAt({400, 250}), "Button");
    // All axes at once, then only y, then only x. One zero among x and y is enough to flatten the
    // rectangle, and such a scale has no inverse to map a pointer position back with.
    for (Vector3 scale : {Vector3(0, 0, 0), Vector3(1, 0, 1), Vector3(0, 1, 1)}) {
        hidden->transform().SetLocalScale(scale);
        // The middle of Hidden, the middle of its child Button, and a point outside both: a
        // flattened rectangle must not catch points far away either.
        for (Vector2 at : {Vector2{400, 300}, Vector2{400, 250}, Vector2{150, 120}})
            EXPECT_EQ(TopAt(at), "Back")
                << "scale " << scale.x << "," << scale.y << " at " << at.x << "," << at.y;
    }
    (void)button;
}

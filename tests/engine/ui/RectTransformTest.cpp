/*
 * Checks how anchors, pivot, size and anchored position become a rectangle on screen or in the
 * world, and what survives later changes. The tests build small trees under a canvas, alter them
 * through the RectTransform, the plain Transform, the screen size or a scaler, and then read back
 * world corners or the anchored position. Under a screen-space canvas world positions are screen
 * pixels with y pointing up, which is why corners can be compared with pixel rectangles.
 */
#include "UITestSupport.h"
#include "engine/core/Camera.h"
#include "engine/ui/CanvasScaler.h"

using namespace sq;
using namespace sq::test;

struct RectTransformTest : UITest {};

// A panel of 400 x 300 centred on the 800 x 600 screen; a child placed inside it.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheChildOnScreen) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;  // screen pixels
    };
    // The panel covers x 200 to 600 and y 150 to 450. For the top-right case the pivot lands at
    // (600 - 10, 450 - 20) = (590, 430), and as it is the child's own top-right corner, the
    // rectangle starts at (490, 380). With stretched anchors the size is added to the parent's, so
    // -20 on 400 x 300 gives 380 x 280.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"top-right corner, pivot at its own top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {490, 380, 100, 50}},
        {"bottom-left with offset", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 30}, {205, 155, 20, 30}},
        {"stretched with 10 margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {210, 160, 380, 280}},
        {"stretched horizontally along the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 40},
         {200, 410, 400, 40}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 300});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The children pile up under the same panel, which has no layout group, so earlier ones do
        // not push later ones about.
        GameObject* go = GameObject::Create(c.name, &panel->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.pos);
        ExpectRectNear(ScreenRect(rt), c.expected);
    }
}

TEST_F(RectTransformTest, ScalerSetsCanvasUnitsAndAnchoredElementsFollowTheScreen) {
    struct Case {
        const char* name;
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchWeight;
        // Halfway between 2 and 1.5 on a logarithmic scale is the geometric mean, sqrt(2 x 1.5),
        // about 1.732, and not the plain average 1.75.
        float expected;
    };
    // Reference 800 x 600 on a 1600 x 900 screen: width ratio 2, height ratio 1.5.
    const Case cases[] = {
        {"expand takes the smaller ratio", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::Expand, 0, 1.5f},
        {"shrink takes the larger ratio", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::Shrink, 0, 2.0f},
        {"match halfway blends logarithmically", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(3.0f)},
        {"match height", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1.5f},
        {"constant pixel size", CanvasScaler::ScaleMode::ConstantPixelSize,
         CanvasScaler::ScreenMatchMode::Expand, 0, 2.0f},
    };
    Screen::SetSize(1600, 900);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas(c.name);
        auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.matchWeight;
        scaler->referenceResolution = {800, 600};
        // Set in all the cases but expected to count in the constant pixel size one alone: there
        // the result is 2 although Expand would give 1.5, and the other modes must not multiply by
        // it.
        scaler->scaleFactor = 2;
        // No frame runs between setting the scaler's fields and this read, so the factor has to
        // reflect them at once.
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // The canvas is measured in its own units, so it shrinks as the scale grows: at 1.5 it is
        // about 1066.7 x 600 units, which multiplied back gives 1600 x 900 pixels.
        Vector2 units = canvas->rectTransform()->size();
        EXPECT_NEAR(units.x * c.expected, 1600, 1e-2f);
        EXPECT_NEAR(units.y * c.expected, 900, 1e-2f);
        // 100 x 50 units pinned 10 units from the top-right corner.
        RectTransform* badge = MakeRect("Badge", canvas, {-10, -10}, {100, 50}, {1, 1}, {1, 1});
        // The badge's left edge is 10 + 100 units from the right side and its bottom 10 + 50 units
        // from the top. At a scale of 1.5 that is {1435, 810, 150, 75}.
        ExpectRectNear(ScreenRect(badge),
                       {1600 - 110 * c.expected, 900 - 60 * c.expected, 100 * c.expected, 50 * c.expected});
        // Takes the finished case's canvas out before the next one is built.
        canvas->gameObject().SetActive(false);
    }
    // A rotation of the device: the badge stays pinned to the new corner.
    Canvas* canvas = MakeCanvas("Rotating");
    RectTransform* badge = MakeRect("Badge", canvas, {-10, -10}, {100, 50}, {1, 1}, {1, 1});
    Screen::SetSize(600, 1000);
    Frames();
    // This canvas has no scaler, so a unit is a pixel: 600 - 110 = 490 and 1000 - 60 = 940.
    ExpectRectNear(ScreenRect(badge), {490, 940, 100, 50});
}

TEST_F(RectTransformTest, TransformMovesFoldIntoTheAnchoredPositionAndParentResizesKeepIt) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 300});
    RectTransform* item = MakeRect("Item", panel, {-10, -10}, {50, 50}, {1, 1}, {1, 1});

    // Moving through the Transform (as tweens do) is seen as an anchored move.
    item->transform().SetLocalPosition(item->transform().localPosition() + Vector3{0, -30, 0});
    // Read without running a frame, so the move must already show in the anchored position.
    EXPECT_EQ(item->anchoredPosition(), (Vector2{-10, -40}));
    item->transform().SetPosition({500, 300, 0});  // screen pixels under a screen-space canvas
    Frames();
    // The anchor is the panel's top-right corner at (600, 450), so a pivot at (500, 300) is (-100,
    // -150) from it.
    EXPECT_EQ(item->anchoredPosition(), (Vector2{-100, -150}));

    // Growing the panel keeps the item at its distance from the top-right corner.
    panel->SetSizeDelta({600, 300});
    Frames();
    EXPECT_EQ(item->anchoredPosition(), (Vector2{-100, -150}));
    // The panel grows from its centre, so 200 more units of width move its right edge from 600 to
    // 700. The item's pivot follows to (600, 300), and its rectangle extends 50 left and down from
    // there.
    ExpectRectNear(ScreenRect(item), {600 - 50, 300 - 50, 50, 50});

    // Re-parenting that keeps local values keeps the anchored layout (instantiating under a holder).
    RectTransform* other = MakeRect("Other", canvas, {-200, 0}, {100, 100});
    item->transform().SetParent(&other->transform(), false);
    // The new parent's top-right corner is at (250, 350), and the same (-100, -150) now counts
    // from there, giving {100, 150, 50, 50}.
    ExpectRectNear(ScreenRect(item), {250 - 100 - 50, 350 - 150 - 50, 50, 50});
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsResizeAroundTheAnchors) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = Fill(MakeRect("Stretch", canvas, {}, {}));
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The minimum offset moves the left and bottom edges in by 10 and 20, the maximum one the
    // right and top edges by 30 and 40, since negative values point inwards there.
    ExpectRectNear(ScreenRect(rt), {10, 20, 800 - 40, 600 - 60});
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 70);
    // An inset changes one axis only: the 10 to 770 span across the screen stays as the offsets
    // left it, and the next call likewise leaves the vertical placement alone.
    ExpectRectNear(ScreenRect(rt), {10, 600 - 15 - 70, 760, 70});
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 100);
    ExpectRectNear(ScreenRect(rt), {5, 600 - 15 - 70, 100, 70});
}

TEST_F(RectTransformTest, WorldSpaceCanvasIsPlacedByItsTransform) {
    Canvas* canvas = MakeCanvas("World");
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->rectTransform()->SetSizeDelta({200, 100});
    canvas->transform().SetPosition({1, 2, 3});
    canvas->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas->transform().SetEulerAngles({0, 90, 0});
    RectTransform* label = MakeRect("Label", canvas, {50, 0}, {20, 10});
    Vector3 c[4];
    label->GetWorldCorners(c);
    // A yaw of 90 turns the canvas's +x into world -z.
    Vector3 centre = (c[0] + c[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 1, 1e-4f);
    EXPECT_NEAR(centre.y, 2, 1e-4f);
    // The label is 50 canvas units along +x, which at a scale of 0.01 is half a world unit.
    EXPECT_NEAR(centre.z, 3 - 0.5f, 1e-4f);
    // Corners 0 and 2 are diagonal opposites, so their y difference is the label's height, 10 x
    // 0.01.
    EXPECT_NEAR((c[2] - c[0]).y, 0.1f, 1e-4f);
}

#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/core/Camera.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/UIDrawList.h"

using namespace sq;
using namespace sq::test;

namespace {

struct KeepingOnScreen : UITest {
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(800, 600);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->fieldOfView = 90;  // at depth 10 the view is 26.7 x 20 units: 30 pixels a unit
    }
    Camera* camera = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

// A label's outline (a w x h rectangle facing the camera) against the view, 12 pixels of margin.
TEST_F(KeepingOnScreen, ALabelCutAtAnEdgeMovesInsideAndOthersStayPut) {
    struct Case {
        const char* what;
        Vector3 centre;
        float w, h;
        Vector3 shift;
    };
    const Case cases[] = {
        {"inside", {0, 0, 10}, 2, 1, {}},
        {"cut at the left", {-13, 0, 10}, 2, 1, {32 / 30.0f, 0, 0}},   // x -20..40 px, to 12
        {"cut at the top", {0, 9.8f, 10}, 2, 1, {0, -21 / 30.0f, 0}},  // y 579..609 px, to 588
        {"cut at a corner", {13, -9.8f, 10}, 2, 1, {-32 / 30.0f, 21 / 30.0f, 0}},
        {"just inside the margin", {-12.5f + 12 / 30.0f, 0, 10}, 1, 1, {}},
        {"wholly off", {-20, 0, 10}, 2, 1, {}},
        {"behind the camera", {-13, 0, -10}, 2, 1, {}},
        {"wider than the view", {2, 0, 10}, 30, 1, {-2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 dx{c.w / 2, 0, 0}, dy{0, c.h / 2, 0};
        const Vector3 outline[4] = {c.centre - dx - dy, c.centre + dx - dy, c.centre + dx + dy,
                                    c.centre - dx + dy};
        ExpectNear(OnScreenShift(*camera, outline, 4, 12), c.shift);
    }
}

// A world-space canvas that keeps itself on screen draws all its graphics moved together; its
// transform stays where it was.
TEST_F(KeepingOnScreen, AWorldCanvasMovesAllItsGraphicsTogether) {
    Canvas* tag = MakeCanvas("Tag");
    tag->renderMode = RenderMode::WorldSpace;
    auto* rt = tag->gameObject().GetComponent<RectTransform>();
    rt->SetSizeDelta({200, 100});
    tag->transform().SetPosition({-13, 0, 10});
    tag->transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 units
    MakeImage("Back", tag, {0, 0}, {200, 100});
    MakeImage("Icon", tag, {-80, 0}, {40, 40});
    std::vector<UIDrawCommand> draw;
    BuildUIDrawList(draw);
    ASSERT_EQ(draw.size(), 2u);
    const Vector3 before = draw[1].corners[0];
    tag->gameObject().AddComponent<KeepOnScreen>();
    BuildUIDrawList(draw);
    ASSERT_EQ(draw.size(), 2u);
    ExpectNear(camera->WorldToScreenPoint(draw[0].corners[0]), {12, 285, 10});
    ExpectNear(draw[1].corners[0] - before, {32 / 30.0f, 0, 0});
    ExpectNear(tag->transform().position(), {-13, 0, 10});
}

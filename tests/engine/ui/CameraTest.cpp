/*
 * Checks a camera's conversions between world, screen and viewport against values worked out by
 * hand, for perspective and orthographic views. The fixture fixes the screen at 800 by 600, so the
 * 4:3 aspect and the pixel values in the tests depend on it. Conversions are also run in both
 * directions and compared with the camera's matrices, which ties the separate ways of projecting a
 * point to one another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

using namespace sq;

namespace {

struct CameraTest : ::testing::Test {
    void SetUp() override {
        Engine::Reset();
        Screen::SetSize(800, 600);
        cam = GameObject::Create("Camera")->AddComponent<Camera>();
    }
    void TearDown() override { Engine::Reset(); }
    Camera* cam = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraTest, PerspectiveProjectsOntoTheScreenAndBack) {
    cam->transform().SetPosition({1, 2, -10});
    cam->fieldOfView = 90;  // half-height at distance d is d
    // At distance 10: visible half-height 10, half-width 10 x 4/3.
    struct Case {
        Vector3 world, screen;
    };
    // Screen y grows upwards and z is the depth in front of the camera. The last point lies 5
    // right, 5 down and 20 deep, where the view is 20 high and 26.67 wide to each side: x = 400 +
    // 75 = 475 and y = 300 - 75 = 225.
    const Case cases[] = {
        {{1, 2, 0}, {400, 300, 10}},
        {{1, 12, 0}, {400, 600, 10}},
        {{1 - 40.0f / 3, 2, 0}, {0, 300, 10}},
        {{6, -3, 10}, {400 + 5.0f / 20 / (4.0f / 3) * 400, 300 - 5.0f / 20 * 300, 20}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        Vector3 vp = cam->WorldToViewportPoint(c.world);
        ExpectNear(vp, {c.screen.x / 800, c.screen.y / 600, c.screen.z});
        ExpectNear(cam->ViewportToScreenPoint(vp), c.screen);
        ExpectNear(cam->ScreenToViewportPoint(c.screen), vp);
        Ray ray = cam->ScreenPointToRay({c.screen.x, c.screen.y});
        // In perspective the ray starts at the camera itself, so its direction is the normalized
        // way to the point.
        ExpectNear(ray.origin, {1, 2, -10});
        Vector3 toPoint = (c.world - ray.origin).normalized();
        ExpectNear(ray.direction, toPoint, 1e-4f);
    }
}

TEST_F(CameraTest, RotatedAndOrthographicCamerasKeepConversionsConsistent) {
    cam->transform().SetPosition({0, 10, 0});
    cam->transform().SetEulerAngles({90, 0, 0});  // looking straight down, screen up is world +z
    Vector3 s = cam->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(s.x, 400, 1e-3f);
    EXPECT_GT(s.y, 300);
    EXPECT_NEAR(s.z, 10, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(s), {0, 0, 5});

    cam->orthographic = true;
    cam->orthographicSize = 5;  // 10 high, 13.33 wide
    // The view reaches 6.67 to each side and 5 up and down. This point is at the right and bottom
    // edges, and its depth is 10 because the camera sits at y = 10.
    ExpectNear(cam->WorldToScreenPoint({20.0f / 3, 0, -5}), {800, 0, 10});
    // Top centre of the view, 3 units in front: 10 - 3 = 7 in y, and the upper edge is z = 5.
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 3}), {0, 7, 5});
    Ray ray = cam->ScreenPointToRay({0, 600});
    ExpectNear(ray.direction, {0, -1, 0});
    // Orthographic rays are parallel, so the pixel moves the origin and not the direction. The
    // origin lies on the near plane, here at the top left corner.
    ExpectNear(ray.origin, {-20.0f / 3, 10 - cam->nearClipPlane, 5});
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
    auto* tagged = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // The fixture's camera was created first, so it wins while neither has the tag.
    EXPECT_EQ(Camera::main(), cam) << "without a tag, the first enabled camera";
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled camera loses its claim despite the tag, and the choice falls back to the untagged
    // one.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cam);
}

// The renderer draws with the matrices; the conversions must agree with them.
TEST_F(CameraTest, MatricesAgreeWithTheViewportConversion) {
    const Vector3 points[] = {{0, 0, 10}, {3, -2, 7}, {-5, 4, 25}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        cam->transform().SetPosition({2, 3, -4});
        cam->transform().SetEulerAngles({20, -35, 0});
        Matrix4 pv = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vector3 p : points) {
            SCOPED_TRACE(ortho ? "orthographic" : "perspective");
            Vector3 ndc = pv.MultiplyPoint(p);
            Vector3 vp = cam->WorldToViewportPoint(p);
            // The matrices map the visible range to -1 .. 1 and the viewport runs 0 .. 1, so the
            // centre, 0, becomes 0.5. Depth is left out of the comparison.
            EXPECT_NEAR((ndc.x + 1) / 2, vp.x, 1e-4f);
            EXPECT_NEAR((ndc.y + 1) / 2, vp.y, 1e-4f);
        }
    }
}

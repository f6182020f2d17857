/*
 * Checks how cameras and elements are placed for a given screen size. Each test sets up a screen,
 * camera or element with round numbers, so that the expected position follows by hand. The screen
 * size is static and is read by the camera code, so it is set before the camera is created and put
 * back in TearDown.
 */
#include "UITest.h"
#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Alignment.h"
#include "framework/ui/GetScreen.h"
#include "framework/ui/RectTransformUtils.h"
#include "framework/ui/SmartAspectRatio.h"

using namespace ZUV;
using namespace ZUV::test;

struct ScreenLayoutTest : UITest {
    void TearDown() override {
        sq::Screen::SetSize(720, 1280);
        UITest::TearDown();
    }
    static sq::Camera* Camera(const char* name, float size = 5) {
        auto* c = sq::GameObject::Create(name)->AddComponent<sq::Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        return c;
    }
};

TEST_F(ScreenLayoutTest, TheAspectTableFitsTheCameraToTheScreen) {
    struct Case {
        int w, h;
        float expectedSize;  // the size the camera ends with
        // Separate from the size: a portrait 9:16 screen keeps size 5 and still loses the
        // component, while the design ratio and an empty window keep it.
        bool removed;
    };
    // Camera size 5; a 2340 x 1080 screen picks 13:6 (type 1): halfway between height and width.
    const float wide = SmartAspectRatio::SizeForAspect(5, 2340.0f / 1080.0f, 1, 16.0f / 9.0f);
    const Case cases[] = {
        {2340, 1080, wide, true},
        {1920, 1080, 5, false},  // the design ratio: nothing changes
        {1080, 1920, 5, true},   // portrait 16:9, type 0
        {1024, 768, SmartAspectRatio::SizeForAspect(5, 1024.0f / 768.0f, 1, 16.0f / 9.0f), true},
        {1250, 1000, 5, true},  // narrower than every entry
        {0, 0, 5, false},       // a minimised window
    };
    for (const Case& c : cases) {
        sq::Screen::SetSize(c.w, c.h);
        sq::Camera* cam = Camera("Main Camera");
        // The reference reads as null once the component is destroyed, which a plain pointer could
        // not show.
        sq::Ref<SmartAspectRatio> fit(cam->gameObject().AddComponent<SmartAspectRatio>());
        Frames(1);
        EXPECT_NEAR(cam->orthographicSize, c.expectedSize, 1e-4f) << c.w << "x" << c.h;
        EXPECT_EQ(fit.Get() == nullptr, c.removed) << c.w << "x" << c.h;
        // Leaves no earlier "Main Camera" behind for the next size.
        sq::Engine::DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(ScreenLayoutTest, AlignmentPinsToTheViewOfTheFoundCamera) {
    sq::Screen::SetSize(1600, 800);
    Camera("Other", 1);
    sq::Camera* main = Camera("Main Camera", 4);
    main->transform().SetPosition({10, 2, -10});
    EXPECT_EQ(UI::GetScreen::FindCamera(), main);
    // The aspect is 1600 / 800 = 2, so half the view is 8 wide and 4 high.
    const float halfWidth = 4 * main->aspect();
    auto* go = sq::GameObject::Create("Pinned");
    go->SetActive(false);
    go->transform().SetPosition({0, 0, 3});
    auto* a = go->AddComponent<Alignment>();
    a->relative = true;
    a->xOffset = 1;
    go->SetActive(true);
    // A relative offset counts in half views: 1 places the object 8 right of the camera's x of 10,
    // at 18. It takes y from the camera and keeps its own z.
    EXPECT_NEAR(go->transform().position().x, 10 + halfWidth, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 2, 1e-4f);
    EXPECT_NEAR(go->transform().position().z, 3, 1e-4f);
    // The reverse calculation. x = 2 is the left edge of the view, so its offset is 0; y = 6 lies
    // 4 above the camera, one half height, so its relative offset is 1.
    sq::Vector2 offsets = Alignment::CalculateOffsetForPosition({10 - halfWidth, 6, 0}, *main,
                                                                hAlignment::left, vAlignment::centerRelative);
    EXPECT_NEAR(offsets.x, 0, 1e-4f);
    EXPECT_NEAR(offsets.y, 1, 1e-4f);
}

TEST_F(ScreenLayoutTest, CentringAPivotKeepsTheElementInPlace) {
    auto* root = sq::GameObject::Create("Root")->AddComponent<sq::RectTransform>();
    root->SetSizeDelta({400, 400});
    auto* r = sq::GameObject::Create("E", &root->transform())->AddComponent<sq::RectTransform>();
    r->SetPivot({0, 1});
    r->SetSizeDelta({100, 40});
    r->SetAnchoredPosition({10, -10});
    r->transform().SetLocalScale({2, 1, 1});
    // The pivot moves by (0.5, -0.5) of the size, and the position must follow by the scaled
    // amount: x = 10 + 0.5 * 100 * 2 = 110, y = -10 - 0.5 * 40 * 1 = -30. Leaving out the scale
    // would give 60 for x.
    UI::RectTransformUtils::CenterPivot(r);
    EXPECT_EQ(r->pivot(), (sq::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(r->anchoredPosition(), (sq::Vector2{110, -30}));
    EXPECT_EQ(UI::RectTransformUtils::MultiplyV2({{2, 3}, {0.5f, 2}}), (sq::Vector2{1, 6}));
    // A null argument gives (1, 1), the neutral value of a product.
    EXPECT_EQ(UI::RectTransformUtils::MultiplyV2(nullptr), (sq::Vector2{1, 1}));
}

/*
 * Checks the commands that BuildUIDrawList makes from the live canvases: their order, corners,
 * colours, cropping, clipping and text runs. The tests build a small scene, have the list built
 * into a vector and read it by index, because the position in the list is the drawing order.
 * Expected corners are output pixels, and the numbers fit an 800 x 600 output whose centre (400,
 * 300) is the anchored position {0, 0}. Names turns commands back into object names, so a whole
 * order can be compared at once.
 */
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

using namespace sq;
using namespace sq::test;

namespace {

// Looks up each command's objectId among the Graphics found in the scene, so it must run while
// those objects still exist.
std::vector<std::string> Names(const std::vector<UIDrawCommand>& draw) {
    std::vector<std::string> out;
    for (auto& c : draw) {
        auto* o = static_cast<GameObject*>(nullptr);
        for (auto* g : Engine::FindObjectsOfType<Graphic>())
            if (g->gameObject().GetInstanceID() == c.objectId) o = &g->gameObject();
        // An id without a match still adds an entry, which keeps the names aligned with the
        // commands.
        out.push_back(o ? o->name() : "?");
    }
    return out;
}

}  // namespace

struct DrawList : UITest {};

TEST_F(DrawList, ListsVisibleGraphicsBackToFrontWithTheirFinalColour) {
    // The canvases are created in neither drawing nor sorting order, so creation order cannot
    // produce the expected list by chance.
    Canvas* top = MakeCanvas("Top", 3);
    MakeImage("TopImage", top, {0, 0}, {10, 10});
    Canvas* world = MakeCanvas("World", 99);
    // World space outranks the sorting order: with 99 this canvas is still listed before Base with
    // 0.
    world->renderMode = RenderMode::WorldSpace;
    MakeImage("WorldImage", world, {0, 0}, {10, 10});
    Canvas* base = MakeCanvas("Base", 0);
    Image* panel = MakeImage("Panel", base, {0, 0}, {200, 200});
    panel->color = {1, 0.5f, 0.25f, 0.8f};
    // The group's alpha multiplies into its own object and its children: Panel gets 0.8 * 0.5 =
    // 0.4, and the white PanelChild 1 * 0.5 = 0.5.
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage("PanelChild", panel, {0, 0}, {50, 50});
    // An inactive object, a zero alpha and a disabled component each keep a graphic out of the
    // list.
    MakeImage("Hidden", panel, {0, 0}, {50, 50})->gameObject().SetActive(false);
    MakeImage("Transparent", panel, {0, 0}, {50, 50})->color.a = 0;
    MakeImage("Disabled", panel, {0, 0}, {50, 50})->SetEnabled(false);
    MakeImage("Sibling", base, {0, 0}, {20, 20});

    std::vector<UIDrawCommand> draw;
    BuildUIDrawList(draw);
    EXPECT_EQ(Names(draw),
              (std::vector<std::string>{"WorldImage", "Panel", "PanelChild", "Sibling", "TopImage"}));
    ASSERT_EQ(draw.size(), 5u);
    EXPECT_TRUE(draw[0].worldSpace);
    EXPECT_FALSE(draw[1].worldSpace);
    EXPECT_EQ(draw[1].color, (Color{1, 0.5f, 0.25f, 0.4f}));
    EXPECT_EQ(draw[2].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(draw[4].sortingOrder, 3);
    // corners[0] is the bottom left and corners[2] the top right: 200 x 200 around (400, 300).
    EXPECT_EQ(draw[1].corners[0], (Vector3{300, 200, 0}));
    EXPECT_EQ(draw[1].corners[2], (Vector3{500, 400, 0}));
    EXPECT_EQ(draw[1].size, (Vector2{200, 200}));
}

// A shadow is drawn just before its image: moved and grown in canvas units (so it scales with the
// plate), in its own colour faded with the image, sliced from its own sprite if it names one.
TEST_F(DrawList, AShadowDrawsUnderItsImageMovedGrownAndFadedWithIt) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* half = MakeRect("Half", canvas, {0, 0}, {400, 400});
    half->transform().SetLocalScale({0.5f, 0.5f, 1});
    Image* plate = MakeImage("Plate", half, {0, 0}, {200, 200});
    plate->color.a = 0.5f;
    auto* shadow = plate->gameObject().AddComponent<Shadow>();
    shadow->effectColor = {0, 0, 0, 0.6f};
    shadow->effectDistance = {4, -6};
    shadow->spread = 5;
    shadow->sprite = "Soft";
    std::vector<UIDrawCommand> draw;
    BuildUIDrawList(draw);
    ASSERT_EQ(draw.size(), 2u);
    EXPECT_EQ(draw[1].sprite, "");
    EXPECT_EQ(draw[1].corners[0], (Vector3{350, 250, 0}));  // the plate: 100 x 100 pixels
    EXPECT_TRUE(draw[0].shadow && !draw[1].shadow);
    // Both commands name the same object, so the shadow flag is what tells them apart.
    EXPECT_EQ(draw[0].objectId, draw[1].objectId);
    EXPECT_EQ(draw[0].sprite, "Soft");
    EXPECT_EQ(draw[0].imageType, Image::Type::Sliced);
    // Distance and spread are halved by the parent's scale: the corner is (349.5, 244.5), and the
    // opposite one (454.5, 349.5).
    EXPECT_EQ(draw[0].corners[0], (Vector3{350 + 0.5f * (4 - 5), 250 + 0.5f * (-6 - 5), 0}));
    EXPECT_EQ(draw[0].corners[2], (Vector3{450 + 0.5f * (4 + 5), 350 + 0.5f * (-6 + 5), 0}));
    // The size stays in unscaled units: 200 plus a spread of 5 on both sides.
    EXPECT_EQ(draw[0].size, (Vector2{210, 210}));
    // The shadow's 0.6 times the plate's 0.5.
    EXPECT_FLOAT_EQ(draw[0].color.a, 0.3f);
    // Soft: three copies, outermost first, growing to spread + softness, a third as dark each.
    shadow->softness = 4;
    // The vector still holds two commands here; a count of 4 afterwards shows that a build
    // replaces the old contents.
    BuildUIDrawList(draw);
    ASSERT_EQ(draw.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(draw[size_t(k)].shadow);
        // For k = 0, 1, 2 the widths are 218, 214 and 210, so the last copy has the size of the
        // hard shadow. The alpha of 0.3 is split into three times 0.1.
        EXPECT_EQ(draw[size_t(k)].size.x, 200 + 2 * (5 + 4 * (2 - k) / 2.0f)) << k;
        EXPECT_FLOAT_EQ(draw[size_t(k)].color.a, 0.1f);
    }
    shadow->SetEnabled(false);
    BuildUIDrawList(draw);
    EXPECT_EQ(draw.size(), 1u);
}

TEST_F(DrawList, FilledImagesAreCroppedAndMasksCanHideTheirGraphic) {
    Canvas* canvas = MakeCanvas("Canvas");
    struct Case {
        Image::FillMethod method;
        int origin;
        Vector3 bottomLeft, topRight;
        Rect uv;
    };
    // A 100 x 40 bar from (350, 280) to (450, 320), filled to 0.25.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {350, 280, 0}, {375, 320, 0}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, {425, 280, 0}, {450, 320, 0}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, 0, {350, 280, 0}, {450, 290, 0}, {0, 0, 1, 0.25f}},
        {Image::FillMethod::Vertical, 1, {350, 310, 0}, {450, 320, 0}, {0, 0.75f, 1, 0.25f}},
    };
    Image* bar = MakeImage("Bar", canvas, {0, 0}, {100, 40});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    std::vector<UIDrawCommand> draw;
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        BuildUIDrawList(draw);
        ASSERT_EQ(draw.size(), 1u);
        EXPECT_EQ(draw[0].corners[0], c.bottomLeft);
        EXPECT_EQ(draw[0].corners[2], c.topRight);
        EXPECT_EQ(draw[0].uv, c.uv);
    }
    bar->fillMethod = Image::FillMethod::Radial360;
    BuildUIDrawList(draw);
    EXPECT_EQ(draw[0].corners[2], (Vector3{450, 320, 0})) << "radial fills are the renderer's";
    // The corners stay uncropped for a radial fill, so the amount has to travel with the command.
    EXPECT_EQ(draw[0].fillAmount, 0.25f);
    // The bar stays empty from here on, which is why the mask check below counts one command and
    // not two.
    bar->fillAmount = 0;
    BuildUIDrawList(draw);
    EXPECT_TRUE(draw.empty());

    Image* view = MakeImage("View", canvas, {0, 0}, {100, 100});
    view->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage("Inside", view, {0, 0}, {300, 10});
    BuildUIDrawList(draw);
    ASSERT_EQ(draw.size(), 1u) << "the mask's own graphic is hidden";
    EXPECT_TRUE(draw[0].clipped);
    // The clip is the rectangle of View, not that of Inside, which is 300 wide and sticks out on
    // both sides.
    EXPECT_EQ(draw[0].clip, (Rect{350, 250, 100, 100}));
}

TEST_F(DrawList, TextCommandsCarryLaidOutRunsWithTheirColours) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas, {0, 0}, {200, 100})->gameObject().AddComponent<Text>();
    text->fontSize = 20;
    text->color = {0, 0, 0, 0.5f};
    text->alignment = TextAnchor::MiddleCenter;
    text->text = "FPS: <color=#ff0000>12</color>";
    std::vector<UIDrawCommand> draw;
    BuildUIDrawList(draw);
    ASSERT_EQ(draw.size(), 1u);
    const UIDrawCommand& c = draw[0];
    EXPECT_EQ(c.kind, UIDrawCommand::Kind::Text);
    EXPECT_EQ(c.fontSize, 20);
    EXPECT_FLOAT_EQ(c.lineHeight, 24);
    ASSERT_EQ(c.runs.size(), 2u);
    EXPECT_EQ(c.runs[0].text, "FPS: ");
    EXPECT_EQ(c.runs[0].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(c.runs[1].text, "12");
    // The tag sets only red, green and blue; the alpha of 0.5 still comes from the text's own
    // colour.
    EXPECT_EQ(c.runs[1].color, (Color{1, 0, 0, 0.5f}));
    // 7 glyphs of 11 units centred in 200; one line of 24 centred in 100.
    EXPECT_FLOAT_EQ(c.runs[0].position.x, (200 - 77) / 2.0f);
    EXPECT_FLOAT_EQ(c.runs[0].position.y, 38);
    // "FPS: " is 5 glyphs of 11 units, so the second run starts 55 further right.
    EXPECT_FLOAT_EQ(c.runs[1].position.x, c.runs[0].position.x + 55);
    // Run positions count down from the top left of the label, while output y counts up. The
    // label's top left is (300, 350), which puts the run at (361.5, 312).
    Vector3 topLeft = c.TextToOutput(c.runs[0].position);
    EXPECT_NEAR(topLeft.x, 300 + 61.5f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 350 - 38, 1e-3f);
}

/*
 * Checks that a window written as JSON becomes live objects with the authored layout, component
 * fields and references. The text is parsed into a template, instantiated under a canvas, and the
 * result is inspected through its components and screen rectangles. The button is then moved and
 * copied, to show that a live object can serve as the source too.
 */
#include <memory>

#include "UITestSupport.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace sq;
using namespace sq::test;

namespace {

// A window stretched with 20-unit margins; an OK button pinned 20 above its bottom edge,
// with a label; the Transform's authored position loses to the anchored one.
const char* kWindow = R"({
  "name": "Window",
  "components": [
    {"$type": "sq.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
    {"$type": "sq.Image", "color": "#20304080", "sprite": "Panel", "raycastTarget": false}
  ],
  "children": [
    {"name": "Ok", "transform": {"localPosition": [999, 999, 0]},
     "components": [
       {"$type": "sq.RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
        "anchoredPosition": [0, 20], "sizeDelta": [160, 50]},
       {"$type": "sq.Image", "id": "okImage", "type": 3, "fillAmount": 0.5},
       {"$type": "sq.Button", "targetGraphic": {"$ref": "okImage"}, "interactable": false}
     ],
     "children": [
       {"name": "Label", "components": [
         {"$type": "sq.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"$type": "sq.Text", "text": "OK", "fontSize": 28, "alignment": 4, "color": "#FFFFFF",
          "fontStyle": 1}
       ]}
     ]}
  ]
})";

}  // namespace

struct UITemplate : UITest {};

TEST_F(UITemplate, AuthoredFieldsAndReferencesLandInTheInstance) {
    Canvas* canvas = MakeCanvas("Canvas");
    // The test owns the template and Instantiate borrows it through a raw pointer, so it is kept
    // until the end of the test.
    std::unique_ptr<Template> t = Resources::ParseTemplate("Templates/Window", kWindow);
    ASSERT_NE(t, nullptr);
    GameObject* window = Resources::Instantiate(t.get(), &canvas->transform());
    ASSERT_NE(window, nullptr);

    ExpectRectNear(ScreenRect(window->GetComponent<RectTransform>()), {20, 20, 760, 560});
    auto* bg = window->GetComponent<Image>();
    EXPECT_EQ(bg->sprite, "Panel");
    EXPECT_FALSE(bg->raycastTarget);
    // The last two hex digits of the colour are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(bg->color.a, 128 / 255.0f, 1e-3f);

    GameObject* ok = &window->transform().Find("Ok")->gameObject();
    // The window spans 20 to 780 across and starts at y 20. The button's pivot, the middle of its
    // lower edge, is therefore at (400, 20 + 20), which puts the left edge at 400 - 80 = 320.
    ExpectRectNear(ScreenRect(ok->GetComponent<RectTransform>()), {320, 40, 160, 50});
    auto* button = ok->GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->targetGraphic.Get(), ok->GetComponent<Image>());
    // Enum fields are authored as numbers: 3 is Filled here, and below an alignment of 4 is
    // MiddleCenter and a font style of 1 is Bold.
    EXPECT_EQ(ok->GetComponent<Image>()->type, Image::Type::Filled);

    auto* label = window->transform().Find("Ok/Label")->gameObject().GetComponent<Text>();
    EXPECT_EQ(label->text, "OK");
    EXPECT_EQ(label->fontSize, 28);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->fontStyle, Text::FontStyle::Bold);

    // A copy of a live object keeps what the original shows, moves included.
    ok->transform().SetPosition({100, 100, 0});
    GameObject* copy = Resources::Instantiate(ok, &window->transform());
    // The pivot was moved to (100, 100), so the 160-wide copy starts at 100 - 80 = 20, with its
    // lower edge at 100.
    ExpectRectNear(ScreenRect(copy->GetComponent<RectTransform>()), {20, 100, 160, 50});
    // A reference inside the copied object must lead to the copy's own image; if it still led to
    // the original's, the two buttons would share one graphic.
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic.Get(), copy->GetComponent<Image>());
}

/*
 * Checks how layout groups and a content fitter turn padding, spacing, minimum and preferred sizes
 * into child rectangles. The fixture builds one row with three children, and the tests change the
 * group's or row's settings, update the canvases and compare the children's measured lefts and
 * widths with numbers worked out by hand. A separate vertical test lets a content rectangle take
 * its height from its lines and a wrapped text.
 */
#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"

using namespace sq;
using namespace sq::test;

// The size check has to be fatal, because the loop indexes both vectors by the length of the
// first. A fatal failure leaves this function only, so the calling test carries on.
void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3f) << "child " << i;
}

struct LayoutTest : UITest {
    // A 400 x 100 row at the bottom-left of the screen with three children of 50, 80 and 30 wide.
    void MakeRow() {
        Canvas* canvas = MakeCanvas("Canvas");
        // With anchor and pivot both at the bottom-left corner the row starts at screen x 0, so a
        // child's screen x is also its offset inside the row and can be compared with the padding
        // directly.
        row = MakeRect("Row", canvas, {0, 0}, {400, 100}, {0, 0}, {0, 0});
        group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        group->padding = {10, 20, 5, 5};
        group->spacing = 15;
        float widths[] = {50, 80, 30};
        for (float w : widths) {
            RectTransform* c = MakeRect("Child", row, {0, 0}, {w, 40});
            auto* le = c->gameObject().AddComponent<LayoutElement>();
            // Minimum widths are half the preferred ones (25, 40 and 15), which gives the
            // shrinking test room between the two sums.
            le->SetMinWidth(w / 2);
            le->SetPreferredWidth(w);
            kids.push_back(c);
        }
    }
    // Forces the layout before reading, so a change made to the group or row just above the call
    // is already applied in the result.
    std::vector<float> Lefts() {
        Canvas::ForceUpdateCanvases();
        std::vector<float> out;
        for (auto* k : kids)
            out.push_back(ScreenRect(k).x);
        return out;
    }
    // Does not force an update as Lefts() does, so the tests call it after Lefts() for the same
    // settings.
    std::vector<float> Widths() {
        std::vector<float> out;
        for (auto* k : kids)
            out.push_back(ScreenRect(k).width);
        return out;
    }
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> kids;
};

TEST_F(LayoutTest, HorizontalGroupPlacesAndSizesChildren) {
    struct Case {
        const char* name;
        bool control, expand;
        TextAnchor alignment;
        // In the expanded cases the 180 spare units are split as 60 per child, giving cells of
        // 110, 140 and 90 that start at 10, 135 and 290. Kept sizes are centred in those cells, so
        // the first child sits at 10 + 30 = 40; controlled sizes fill them.
        std::vector<float> lefts, widths;
    };
    // Inner width 400 - 30 = 370; children 50 + 80 + 30 + 2 x 15 spacing = 190; 180 to spare.
    const Case cases[] = {
        {"kept sizes, packed left", false, false, TextAnchor::UpperLeft, {10, 75, 170}, {50, 80, 30}},
        {"kept sizes, packed in the middle",
         false,
         false,
         TextAnchor::MiddleCenter,
         {100, 165, 260},
         {50, 80, 30}},
        {"kept sizes in expanded cells, centred in each",
         false,
         true,
         TextAnchor::MiddleCenter,
         {40, 165, 320},
         {50, 80, 30}},
        {"controlled and expanded share the rest",
         true,
         true,
         TextAnchor::UpperLeft,
         {10, 135, 290},
         {110, 140, 90}},
        {"controlled at preferred size", true, false, TextAnchor::UpperRight, {190, 255, 350}, {50, 80, 30}},
    };
    MakeRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row serves all the cases, so each case sets all three options and nothing carries
        // over from the one before.
        group->childControlWidth = c.control;
        group->childForceExpandWidth = c.expand;
        group->childAlignment = c.alignment;
        ExpectNear(Lefts(), c.lefts);
        ExpectNear(Widths(), c.widths);
    }
}

TEST_F(LayoutTest, ShrinksTowardsMinimumSizesAndSkipsIgnoredOrInactiveChildren) {
    MakeRow();
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    // Preferred 190 + padding 30 = 220; minimum 25 + 40 + 15 + 30 + 30 = 140. At 180 wide: halfway.
    row->SetSizeDelta({180, 100});
    // At 180 wide the row is (180 - 140) / (220 - 140) = 0.5 of the way from minimum to preferred,
    // so the first child gets 25 + 0.5 x 25 = 37.5. The second then starts at 10 + 37.5 + 15 =
    // 62.5.
    ExpectNear(Lefts(), {10, 62.5f, 137.5f});
    ExpectNear(Widths(), {37.5f, 60, 22.5f});

    kids[1]->GetComponent<LayoutElement>()->ignoreLayout = true;
    kids[2]->gameObject().SetActive(false);
    row->SetSizeDelta({400, 100});
    EXPECT_NEAR(Lefts()[0], 10, 1e-3f);
    EXPECT_NEAR(Widths()[0], 50, 1e-3f);
    // With one child left in the layout no spacing is counted, only the padding on both sides.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(*row, 0), 10 + 50 + 20, 1e-4f);
}

TEST_F(LayoutTest, VerticalContentGrowsToItsChildrenWithAFitter) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Anchor and pivot at the top centre hold the top edge at the top of the screen, so the
    // content grows downwards.
    RectTransform* content = MakeRect("Content", canvas, {0, 0}, {300, 0}, {0.5f, 1}, {0.5f, 1});
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    column->padding = {5, 5, 10, 20};
    column->spacing = 4;
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    column->childControlWidth = true;
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        RectTransform* line = MakeRect("Line", content, {0, 0}, {10, 10});
        line->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(70);
    }
    // A text line: its preferred height is what its wrapped lines need (default metrics:
    // 0.55 x 20 = 11 per glyph on 290 units, 1.2 x 20 = 24 per line).
    auto* text = MakeRect("Text", content, {0, 0}, {10, 10})->gameObject().AddComponent<Text>();
    text->fontSize = 20;
    text->text = std::string(40, 'x');  // 440 units: two lines
    Frames();
    // Top padding, three lines of 70, two text lines of 24, three gaps between four children and
    // bottom padding add up to 300.
    EXPECT_NEAR(content->size().y, 10 + 3 * 70 + 48 + 3 * 4 + 20, 1e-3f);
    Rect textRect = ScreenRect(text->rectTransform());
    EXPECT_NEAR(textRect.width, 290, 1e-3f);
    // The text is the last child, so its lower edge lies one bottom padding above the content's:
    // 600 - 300 + 20 = 320.
    EXPECT_NEAR(textRect.y, 600 - content->size().y + 20, 1e-3f);
}

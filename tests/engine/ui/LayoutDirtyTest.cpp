// The UI pass skips canvases whose content did not change; these are the changes it must not
// miss. Positions are read from the Transform, which only the pass moves (queries such as
// GetWorldCorners would align the tree themselves).
#include "UITestSupport.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

using namespace sq;
using namespace sq::test;

namespace {

struct LayoutDirty : UITest {
    static float X(RectTransform* rt) { return rt->transform().position().x; }
};

TEST_F(LayoutDirty, ScreenSizeAndParentSizeChangesMoveAnchoredChildrenAtTheNextFrame) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Pinned to the screen's right edge, and to the right edge of a panel.
    RectTransform* corner = MakeRect("Corner", canvas, {-10, 0}, {20, 20}, {1, 0.5f});
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {200, 100}, {0, 0.5f}, {0, 0.5f});
    RectTransform* edge = MakeRect("Edge", panel, {0, 0}, {10, 10}, {1, 0.5f});
    Frames(2);
    EXPECT_NEAR(X(corner), 790, 1e-3f);
    EXPECT_NEAR(X(edge), 200, 1e-3f);

    Screen::SetSize(1000, 600);
    panel->SetSizeDelta({300, 100});
    Frames(1);
    EXPECT_NEAR(X(corner), 990, 1e-3f);
    EXPECT_NEAR(X(edge), 300, 1e-3f);

    // Moved through the Transform (as a tween does): the pass folds it into the anchors.
    panel->transform().SetLocalPosition(panel->transform().localPosition() + Vector3{50, 0, 0});
    Frames(1);
    EXPECT_NEAR(panel->anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(X(edge), 350, 1e-3f);
}

TEST_F(LayoutDirty, LayoutGroupsFollowChangesMadeWithoutNoticeAndActivation) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* row = MakeRect("Row", canvas, {0, 0}, {400, 50}, {0, 0}, {0, 0});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->childControlWidth = true;
    std::vector<RectTransform*> kids;
    std::vector<LayoutElement*> sizes;
    for (const char* name : {"A", "B", "C"}) {
        kids.push_back(MakeRect(name, row, {0, 0}, {50, 50}));
        sizes.push_back(kids.back()->gameObject().AddComponent<LayoutElement>());
        sizes.back()->SetPreferredWidth(50);
    }
    Frames(1);
    EXPECT_NEAR(X(kids[2]), 125, 1e-3f);  // centres at 25, 75, 125

    sizes[0]->SetPreferredWidth(100);  // a setter that marks nothing
    Frames(1);
    EXPECT_NEAR(X(kids[2]), 175, 1e-3f);

    kids[1]->gameObject().SetActive(false);
    Frames(1);
    EXPECT_NEAR(X(kids[2]), 125, 1e-3f);
}

}  // namespace

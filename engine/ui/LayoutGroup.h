#pragma once
// Horizontal and vertical layout groups: the active children (minus those whose LayoutElement
// ignores layout) are placed in a row or column inside the padding, `spacing` apart, aligned by
// childAlignment. With childControlWidth/Height the group also sizes them: from their minimum
// towards their preferred size as room allows, and the rest shared by flexible size
// (childForceExpand makes every child at least 1 flexible). Otherwise children keep their size
// and force-expand only widens the cells they sit in. Children are anchored to the top-left.
// The group reports its own min/preferred/flexible sizes to its parent's layout.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace sq {

class FieldVisitor;
class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Visit(FieldVisitor& v);
};

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    float minWidth() override { return Cached(0).min; }
    float preferredWidth() override { return Cached(0).preferred; }
    float flexibleWidth() override { return Cached(0).flexible; }
    float minHeight() override { return Cached(1).min; }
    float preferredHeight() override { return Cached(1).preferred; }
    float flexibleHeight() override { return Cached(1).flexible; }

    // Places and sizes the children in this object's rectangle (axis 0 horizontal, 1 vertical).
    void Arrange();
    void Arrange(int axis);

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    struct ChildSize {
        float min, preferred, flexible;
    };
    Totals Calc(int axis);
    Totals Cached(int axis);
    std::vector<RectTransform*> Children() const;
    ChildSize SizeOf(RectTransform& child, int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding);

    bool vertical_;
    int cachePass_[2] = {-1, -1};
    Totals cache_[2];
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SQ_COMPONENT(HorizontalLayoutGroup, "sq.HorizontalLayoutGroup")
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SQ_COMPONENT(VerticalLayoutGroup, "sq.VerticalLayoutGroup")
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace sq

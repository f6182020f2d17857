/*
 * Stores fixed sizes and returns them through the ILayoutElement getters, where LayoutUtility
 * weighs them against the other layout components on the same object. The ignoreLayout flag takes
 * another path: the parent's layout group reads it while collecting its children.
 */
#pragma once
// Overrides the sizes an object reports to layout groups (negative: no override), or takes it
// out of the layout altogether.
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace sq {

class LayoutElement : public Component, public ILayoutElement {
    SQ_COMPONENT(LayoutElement, "sq.LayoutElement")
public:
    bool ignoreLayout = false;

    float minWidth() override { return minWidth_; }
    float preferredWidth() override { return preferredWidth_; }
    float flexibleWidth() override { return flexibleWidth_; }
    float minHeight() override { return minHeight_; }
    float preferredHeight() override { return preferredHeight_; }
    float flexibleHeight() override { return flexibleHeight_; }
    int layoutPriority() override { return layoutPriority_; }

    void SetMinWidth(float v) { minWidth_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int p) { layoutPriority_ = p; }

    void VisitFields(FieldVisitor& v) override;

private:
    // A negative value is skipped by the size query, so another component or the fallback decides.
    // Zero is a real override.
    float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
    float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace sq

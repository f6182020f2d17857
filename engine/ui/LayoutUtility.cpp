/*
 * Answers size queries by choosing among the enabled ILayoutElement components of an object, and
 * numbers the UI passes so that layout groups can tell when their cached totals are out of date.
 * Querying an object that is itself a layout group leads into that group's totals, which query its
 * children in turn. ApplyLayout then uses these sizes to fit and arrange one object.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace sq {

namespace {

int& Pass() {
    static int pass = 0;
    return pass;
}

// The highest priority with an answer wins, and equal priorities take the larger value, so
// component order does not matter.
template <class Getter>
float Property(RectTransform& rt, Getter get, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (auto& c : rt.gameObject().components()) {
        auto* e = detail::As<ILayoutElement>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        int priority = e->layoutPriority();
        if (priority < best) continue;
        float v = get(*e);
        // Skipped before `best` is raised, so a component without an answer does not hide a lower
        // one: -1 at priority 1 and 40 at priority 0 give 40.
        if (v < 0) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(RectTransform& rt, int axis) {
    return axis == 0 ? Property(
                           rt, [](ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(
                           rt, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(RectTransform& rt, int axis) {
    float pref = axis == 0 ? Property(
                                 rt, [](ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : Property(
                                 rt, [](ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(RectTransform& rt, int axis) {
    return axis == 0 ? Property(
                           rt, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           rt, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

void LayoutUtility::BeginPass() {
    ++Pass();
}
int LayoutUtility::pass() {
    return Pass();
}

void LayoutUtility::ApplyLayout(RectTransform& rt, int axis) {
    GameObject& go = rt.gameObject();
    // The fitter goes first because the group arranges its children inside the size this object
    // has by then.
    if (auto* f = go.GetComponent<ContentSizeFitter>(); f && f->isActiveAndEnabled()) f->Fit(axis);
    if (auto* g = go.GetComponent<HorizontalOrVerticalLayoutGroup>(); g && g->isActiveAndEnabled())
        g->Arrange(axis);
}

}  // namespace sq

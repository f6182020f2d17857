/*
 * Walks from a transform to its root, folding active groups into one Effect: alphas multiply, so
 * 0.5 under 0.5 gives 0.25, and both flags must hold throughout.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace sq {

CanvasGroup::Effect CanvasGroup::Evaluate(const Transform& t) {
    Effect e;
    for (const Transform* at = &t; at; at = at->parent()) {
        auto* g = at->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        // Breaks after applying this group's own values, so only those above are ignored.
        if (g->ignoreParentGroups) break;
    }
    return e;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace sq

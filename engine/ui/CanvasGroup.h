#pragma once
// Fades and gates a whole UI subtree: alpha multiplies the colour of every graphic below,
// interactable off disables every selectable below, blocksRaycasts off lets pointers pass
// through. Groups multiply down the hierarchy unless one ignores its parents.
#include "engine/core/Component.h"

namespace sq {

class Transform;

class CanvasGroup : public Component {
    SQ_COMPONENT(CanvasGroup, "sq.CanvasGroup")
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // For tweens.
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // The combined effect of the groups on `t` and above it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Evaluate(const Transform& t);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace sq

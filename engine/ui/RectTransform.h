#pragma once
// The rectangle of a UI object, beside its Transform: anchors in the parent's rectangle, a
// pivot, the pivot's offset from the anchors (anchoredPosition) and the size beyond the
// anchors (sizeDelta). The hierarchy is the Transform's.
//
// The Transform's local position stays the pivot's place in the parent's rectangle, so
// transform code (tweens, SetPosition) moves UI objects too: a change of the local position
// made through the Transform is folded back into anchoredPosition at the next sync, and a
// change of the parent's size moves the object as its anchors say. Under a screen-space
// canvas world positions are screen pixels (origin bottom-left), as the canvas drives its
// own transform to cover the screen.
//
// Syncing happens in the UI pass (Canvas::ForceUpdateCanvases, for canvases whose content
// changed: the setters below and any change of a transform under a canvas mark it) and in
// the queries below. On the first sync anchoredPosition wins over the Transform.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/math/Vector.h"

namespace sq {

class Canvas;

class RectTransform : public Component {
    SQ_COMPONENT(RectTransform, "sq.RectTransform")
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition();
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the
    // upper-right one (stretch an element with margins by anchoring 0..1 and setting these).
    Vector2 offsetMin();
    Vector2 offsetMax();
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the element `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In local units, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]);

    RectTransform* parentRect() const;
    // Aligns this object and its UI ancestors now.
    void SyncWithParents();
    // Aligns this object's Transform with its anchored position (parents assumed aligned).
    void Sync();

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& v) override;

private:
    friend class Canvas;
    // A size, anchor or pivot changed: cached sizes are stale and the canvas needs a pass.
    void Changed();
    Vector2 AnchorReference(const RectTransform& parent) const;
    Vector2 ParentSize() const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector3 shadow_;  // the local position this component wrote last
    bool synced_ = false;
    Ref<Canvas> canvas_;  // a canvas on this object, which may drive it
    // Sizes cached during the UI pass (Canvas turns caching on for the pass only).
    static inline bool cacheSizes_ = false;
    static inline uint64_t sizeGeneration_ = 1;
    mutable Vector2 cachedSize_;
    mutable uint64_t cachedGeneration_ = 0;
};

}  // namespace sq

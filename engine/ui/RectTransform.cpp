/*
 * Computes a UI rectangle from its anchors, pivot and sizeDelta, and keeps its anchored position
 * and the Transform's local position in agreement. Sync is the centre of this: it compares the
 * Transform with the position last written to tell an outside move from a layout change, then
 * writes the place the anchors ask for. Setters that affect position sync the ancestors and this
 * object before changing a field, and again afterwards. Size, anchor and pivot changes also go
 * through Changed, which invalidates the cached sizes of all rectangles and marks the canvas.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace sq {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
float& At(Vector2& v, RectTransform::Axis a) {
    return a == RectTransform::Axis::Horizontal ? v.x : v.y;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->size() : Vector2{};
}

// Inside the UI pass sizes are kept until any rectangle's size changes (sizeGeneration_), so
// a tree's walk does not recompute each ancestor's size for every descendant.
Vector2 RectTransform::size() const {
    if (cacheSizes_ && cachedGeneration_ == sizeGeneration_) return cachedSize_;
    Vector2 s;
    // A canvas that drives its rectangle takes its size from the screen. Otherwise the size is the
    // anchors' share of the parent plus sizeDelta: a parent 400 wide, anchors 0.25 to 0.75 and
    // sizeDelta 20 give 220. Without a UI parent the share is zero and sizeDelta is the size.
    if (Canvas* c = canvas_.Get(); c && c->DrivesScreenRect())
        s = c->ScreenSizeInUnits();
    else
        s = Mul(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    if (cacheSizes_) {
        cachedSize_ = s;
        cachedGeneration_ = sizeGeneration_;
    }
    return s;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference(const RectTransform& parent) const {
    Rect pr = parent.rect();
    // The point anchoredPosition is measured from lies between the anchors at the pivot's
    // fraction. For anchors 0 to 1, pivot 0.25 and a parent 400 wide centred on its pivot, it is
    // -200 + 400 * 0.25 = -100.
    Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Sync() {
    Transform& t = transform();
    if (Canvas* c = canvas_.Get(); c && c->DrivesScreenRect()) {
        c->DriveRoot(*this);
        return;
    }
    Vector3 lp = t.localPosition();
    RectTransform* parent = parentRect();
    if (!parent) {
        // Outside a UI parent the Transform places the rectangle.
        anchoredPosition_ = {lp.x, lp.y};
        shadow_ = lp;
        synced_ = true;
        return;
    }
    Vector2 ref = AnchorReference(*parent);
    // A local position that differs from the last one written was moved through the Transform, so
    // it is folded into anchoredPosition. When just the parent's size changed, the two still match
    // and the anchored position is kept while the object moves.
    if (synced_ && (lp.x != shadow_.x || lp.y != shadow_.y)) anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    // Writing only a real difference keeps a settled rectangle from raising a change on its
    // watched Transform.
    if (!(want == lp)) t.SetLocalPosition(want);
    shadow_ = want;
    synced_ = true;
}

// Root first; recursion rather than a list of ancestors, since setters call this every frame.
void RectTransform::SyncWithParents() {
    if (RectTransform* parent = parentRect()) parent->SyncWithParents();
    Sync();
}

void RectTransform::Awake() {
    if (!canvas_) canvas_ = GetComponent<Canvas>();
    transform().SetWatched(true);
    Transform::SetWatchListener(&Canvas::MarkLayoutDirty);
    Canvas::MarkLayoutDirty(transform());
    Sync();
}

void RectTransform::OnDestroy() {
    transform().SetWatched(false);
    Canvas::MarkLayoutDirty(transform());
}

Vector2 RectTransform::anchoredPosition() {
    SyncWithParents();
    return anchoredPosition_;
}

// A position change reaches the canvas through the Transform it moves.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Takes in any pending Transform move first. Otherwise the Sync below would see that move and
    // overwrite the new value with it.
    SyncWithParents();
    // Without a UI parent Sync copies the position from the Transform, so the new value has to be
    // put there.
    if (!parentRect()) {
        Vector3 lp = transform().localPosition();
        transform().SetLocalPosition({v.x, v.y, lp.z});
    }
    anchoredPosition_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    // No Sync is needed here: this object's own position depends on its parent's rectangle, not on
    // its own size.
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Changed();
}

void RectTransform::Changed() {
    ++sizeGeneration_;
    Canvas::MarkLayoutDirty(transform());
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // A pending Transform move must be folded in against the old anchors, before the reference
    // point changes. The anchored position then stays the same, so new anchors move the object.
    SyncWithParents();
    const bool changed = !(min == anchorMin_ && max == anchorMax_);
    anchorMin_ = min;
    anchorMax_ = max;
    if (changed) Changed();
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    SyncWithParents();
    const bool changed = !(v == pivot_);
    pivot_ = v;
    if (changed) Changed();
    Sync();
}

Vector2 RectTransform::offsetMin() {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With sizeDelta 100,
    // pivot 0.5 and position 0, going from -50 to -30 gives d = 20, sizeDelta 80 and position 10,
    // so offsetMax remains 50.
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    if (!(d == Vector2{})) Changed();
    SetAnchoredPosition(anchoredPosition_ + Mul(d, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    if (!(d == Vector2{})) Changed();
    SetAnchoredPosition(anchoredPosition_ + Mul(d, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    Vector2 parent = ParentSize(), span = anchorMax_ - anchorMin_;
    // The inverse of size(): for 300 in a parent of 400 with an anchor span of 0.5, sizeDelta
    // becomes 100.
    const float want = s - At(parent, axis) * At(span, axis);
    if (At(sizeDelta_, axis) == want) return;
    At(sizeDelta_, axis) = want;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    Axis axis = (edge == Edge::Left || edge == Edge::Right) ? Axis::Horizontal : Axis::Vertical;
    bool far = edge == Edge::Top || edge == Edge::Right;
    float anchor = far ? 1.0f : 0.0f;
    Vector2 min = anchorMin_, max = anchorMax_, pos = anchoredPosition();
    // Putting both anchors on the same edge leaves no span, so sizeDelta alone is the size on this
    // axis. The other axis keeps its anchors and position.
    At(min, axis) = anchor;
    At(max, axis) = anchor;
    SetAnchors(min, max);
    if (At(sizeDelta_, axis) != s) {
        At(sizeDelta_, axis) = s;
        Changed();
    }
    Vector2 p = pivot_;
    // The pivot lies inside the edge by the inset plus its share of the size, negative from the
    // top or right: inset 10, size 40 and pivot 0.5 give 30 from the left and -30 from the right.
    At(pos, axis) = far ? -inset - s * (1 - At(p, axis)) : inset + s * At(p, axis);
    SetAnchoredPosition(pos);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
    // The ancestors must be aligned first, as TransformPoint works from the Transforms and not
    // from the anchored positions.
    SyncWithParents();
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i)
        out[i] = transform().TransformPoint(out[i]);
}

void RectTransform::VisitFields(FieldVisitor& v) {
    if (!v.IsReading() && gameObject().activeInHierarchy()) SyncWithParents();  // write what is seen
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
    if (v.IsReading()) {
        synced_ = false;  // the authored anchored position wins
        Changed();
    }
}

}  // namespace sq

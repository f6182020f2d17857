/*
 * Computes world poses by walking up the parents, and converts world values back to local ones
 * when they are set. Each child stores its index in the parent's list, so detaching is direct but
 * may leave a null hole; reading through children() closes holes and renumbers. SetParent ties the
 * two together, then brings the object's scene and active state in line with the new parent.
 * Changes are stamped through Touch.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace sq {

// A zero axis gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25).
static Vector3 Inverse(Vector3 s) {
    auto inv = [](float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with no rotation, scale 2 and position 10, local x 3 becomes
    // 16.
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the steps in reverse, so the outermost ancestor comes first and this transform's own
    // pose last.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Vector3::Scale(Inverse(localScale_), localRotation_.inverse() * (p - localPosition_));
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
Vector3 Transform::lossyScale() const {
    // Multiplies per axis and ignores rotation, so it is approximate under a rotated parent with
    // uneven scale.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}
void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quaternion q) {
    // Normalized so rounding errors do not build up in the stored rotation.
    SetLocalRotation(parent_ ? (parent_->rotation().inverse() * q).normalized() : q);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children()) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A miss below one match moves on to the next child of that name, so "a/b" is found even
        // if only the second "a" has a "b".
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = gameObject().scene()->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        return 0;
    }
    parent_->children();  // closes holes, which renumbers
    return static_cast<int>(siblingIndex_);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& sib = parent_->children_;
    parent_->children();
    // Read only after children() has closed the holes, as that may change the index.
    const size_t from = siblingIndex_;
    sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
    // Clamped to the size after removal, so the size itself means last. Moving B to 3 in [A, B, C,
    // D] gives [A, C, D, B], and only slots 1 to 3 need new numbers.
    const size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(to), this);
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i)
        sib[i]->siblingIndex_ = i;
    Touch();
}
void Transform::SetAsLastSibling() {
    // Far beyond any real child count; the clamp turns it into the last place.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::DetachChild(Transform* child) {
    const size_t i = child->siblingIndex_;
    if (i >= children_.size() || children_[i] != child) return;
    if (i + 1 < children_.size()) {
        // Later siblings keep their slots, so their stored indices stay right until the holes are
        // closed.
        children_[i] = nullptr;
        ++holes_;
        return;
    }
    children_.pop_back();
    // Removing the last child also drops the holes before it, so the list never ends in a null.
    for (; holes_ && !children_.empty() && !children_.back(); --holes_)
        children_.pop_back();
}

void Transform::AppendChild(Transform* child) {
    child->siblingIndex_ = children_.size();
    children_.push_back(child);
}

void Transform::ClearChildren() {
    children_.clear();
    holes_ = 0;
}

void Transform::CloseHoles() const {
    std::erase(children_, nullptr);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->siblingIndex_ = i;
    holes_ = 0;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Transform.SetParent: " + gameObject().name() +
                        " cannot become a child of its own descendant " + parent->gameObject().name());
        return;
    }
    // The world pose must be read before parent_ changes, or it would be measured under the new
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Touch();  // the old parent's side
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->AppendChild(this);
    Touch();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 is stored as 3; an axis the parent flattens to 0
        // is stored as 0.
        localScale_ = Vector3::Scale(ws, Inverse(ps));
    }
    GameObject& go = gameObject();
    // The object follows its parent into another scene; becoming a root leaves it in its current
    // one.
    if (parent_ && parent_->gameObject().scene() != go.scene()) go.MoveToScene(parent_->gameObject().scene());
    go.RecomputeActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

void Transform::VisitFields(FieldVisitor& v) {
    v("localPosition", localPosition_);
    Vector3 euler = localRotation_.eulerAngles();
    if (v.IsReading()) {
        Quaternion q = localRotation_;
        v("localRotation", q);
        localRotation_ = q;
        // The first value marks an absent field: if it is unchanged after the read, the quaternion
        // stands, otherwise the Euler angles win. Writing stores only the angles.
        Vector3 e{1e30f, 0, 0};
        v("localEulerAngles", e);
        if (e.x != 1e30f) localRotation_ = Quaternion::Euler(e);
    } else {
        v("localEulerAngles", euler);
    }
    v("localScale", localScale_);
    // Reading fills the fields directly, past the setters, so the change is stamped here once.
    if (v.IsReading()) Touch();
}

}  // namespace sq

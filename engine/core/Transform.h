#pragma once
// Position, rotation and scale relative to a parent, and the hierarchy itself.
// World values are composed on demand (hierarchies here are shallow).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace sq {

class Transform : public Component {
    SQ_COMPONENT(Transform, "sq.Transform")
public:
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size() - holes_); }
    Transform* GetChild(int index) const { return children().at(index); }
    const std::vector<Transform*>& children() const {
        if (holes_) CloseHoles();
        return children_;
    }
    Transform* Find(std::string_view childName) const;  // direct child by name, or a "a/b" path
    Transform* root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    // Setting the value a transform already has is no change (no new stamp).
    void SetLocalPosition(Vector3 p) {
        const bool same = p == localPosition_;
        localPosition_ = p;
        if (!same) Touch();
    }
    void SetLocalRotation(Quaternion q) {
        const bool same = q == localRotation_;
        localRotation_ = q;
        if (!same) Touch();
    }
    void SetLocalScale(Vector3 s) {
        const bool same = s == localScale_;
        localScale_ = s;
        if (!same) Touch();
    }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vector3 eulerDegrees) {
        localRotation_ = localRotation_ * Quaternion::Euler(eulerDegrees);
        Touch();
    }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up()) {
        SetRotation(Quaternion::LookRotation(worldPoint - position(), up));
    }

    void VisitFields(FieldVisitor& v) override;

    // Change stamps, so per-frame work can skip what did not move. Every change of the local
    // pose, the parent, the sibling order or the activation takes a new value of one clock.
    uint64_t changeStamp() const { return changeStamp_; }
    static uint64_t changeClock() { return changeClock_; }
    // The latest stamp of this transform and its ancestors: the world pose may have changed
    // when it is newer than one remembered.
    uint64_t worldChangeStamp() const {
        uint64_t s = changeStamp_;
        for (const Transform* t = parent_; t; t = t->parent_)
            s = t->changeStamp_ > s ? t->changeStamp_ : s;
        return s;
    }
    // Changes of watched transforms are also reported to one listener (the UI module marks
    // the canvas above them for layout).
    void SetWatched(bool watched) { watched_ = watched; }
    static void SetWatchListener(void (*listener)(Transform&)) { watchListener_ = listener; }
    // Records a change made without a setter (activation, a child added or removed).
    void Touch() {
        changeStamp_ = ++changeClock_;
        if (watched_ && watchListener_) watchListener_(*this);
    }

private:
    friend class GameObject;
    friend class Engine;
    // A child leaves by its stored place: a hole, closed (in order) the next time the list is
    // read, so destroying many children of one parent costs one pass, not one per child.
    void DetachChild(Transform* child);
    void AppendChild(Transform* child);
    void ClearChildren();
    void CloseHoles() const;
    static inline uint64_t changeClock_ = 0;
    static inline void (*watchListener_)(Transform&) = nullptr;

    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;  // may hold nulls (holes) until read
    mutable size_t holes_ = 0;
    mutable size_t siblingIndex_ = 0;  // place in the parent's children_
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t changeStamp_ = 0;
    bool watched_ = false;
};

}  // namespace sq

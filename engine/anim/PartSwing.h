#pragma once
// A body part that swings with its animator's state: each pose names a state and how far (degrees
// about `axis`, around the rest rotation) and how fast (swings per second) the part moves there.
// Arms and legs of a walking diver, fins kicking while it swims, a crab's legs. States without a
// pose ease the part back to rest.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sq {

struct PartPose {
    std::string state;
    float degrees = 20;
    float speed = 1;   // swings per second
    float offset = 0;  // degrees added to the rest angle while in the state
    void Visit(FieldVisitor& v);
};

class PartSwing : public Component {
    SQ_COMPONENT(PartSwing, "sq.PartSwing")
public:
    Ref<Animator> animator;
    int32_t layer = 0;
    Vector3 axis{1, 0, 0};
    float phase = 0;  // fraction of a swing: opposite limbs take 0.5
    std::vector<PartPose> poses;

    void VisitFields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    // The angle about `axis` in `state` at `time` seconds (0 for a state without a pose).
    float AngleAt(const std::string& state, float time) const;

private:
    Quaternion rest_;
    float current_ = 0;
};

}  // namespace sq

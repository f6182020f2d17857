#pragma once
// The sample scene's living part: after a pause (a routine) the object sways to and fro
// (an endless yo-yo tween), and every few seconds it gives a small pulse.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace sq {

class SampleSway : public Component {
    SQ_COMPONENT(SampleSway, "sq.SampleSway")
public:
    float degrees = 6;
    float period = 2;
    float startDelay = 0.5f;

    void VisitFields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    Coroutine Live();
    Tween sway_;
};

}  // namespace sq

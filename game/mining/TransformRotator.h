#pragma once
// Turns its own transform smoothly to an aimed rotation: each frame `_speed` × frame time of
// the way from where it was aimed, so `_speed` 2 ends a turn in 0.5 s. Aiming again restarts
// from the current rotation, which makes a rotator aimed every frame ease towards the aim.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Quaternion.h"

namespace Game {

class TransformRotator : public sq::Component {
    SQ_COMPONENT(TransformRotator, "Game.Scripts.Mining.TransformRotator")
public:
    // World rotation to turn to, starting from the current one.
    void SetRotation(sq::Quaternion target);
    // Stops turning where it is.
    void EndRotation();
    bool IsRotate() const { return _isRotate; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    void VisitFields(sq::FieldVisitor& v) override { v("_speed", _speed); }
    void Update() override;

private:
    float _speed = 1;
    bool _isRotate = false;
    sq::Quaternion _oldRotation;
    sq::Quaternion _newRotation;
    float _progress = 0;
};

}  // namespace Game

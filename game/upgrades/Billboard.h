#pragma once
// Keeps its object facing the same way as the main camera (labels and bars over the world).
// A canvas on the object gets the main camera as its world camera.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

class Billboard : public sq::Component {
    SQ_COMPONENT(Billboard, "Game.Scripts.Upgrades.Billboard")
public:
    sq::Ref<sq::Transform> cameraTransform;
    sq::Ref<sq::Transform> myTransform;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Game

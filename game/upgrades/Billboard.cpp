/*
 * Turns the object every frame to face the way the main camera faces, using the camera found in
 * Start; if there was none, it stays unturned.
 */
#include "game/upgrades/Billboard.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Game {

void Billboard::Start() {
    myTransform = &transform();
    sq::Camera* camera = sq::Camera::main();
    if (!camera) return;
    cameraTransform = &camera->transform();
    if (sq::Canvas* canvas = GetComponent<sq::Canvas>()) canvas->worldCamera = camera;
}

void Billboard::LateUpdate() {
    sq::Transform* self = myTransform.Get();
    sq::Transform* camera = cameraTransform.Get();
    if (!self || !camera) return;
    // Copies the camera's direction, not its position: from (2, 0, 5) with forward (0, 0, 1) it
    // looks at (2, 0, 6).
    self->LookAt(self->position() + camera->forward());
}

}  // namespace Game

/*
 * Hands the two editor-set references to the field visitor by name.
 */
#include "game/core/CameraController.h"

#include "game/player/CameraFollow.h"

namespace Game {

void CameraController::VisitFields(sq::FieldVisitor& v) {
    v("_camera", _camera);
    v("_cameraFollow", _cameraFollow);
}

}  // namespace Game

#pragma once
// The gameplay scene's camera and its follow component, set in the editor. Flying items read
// Camera(); the lift reads CameraFollow()->TimeChangeOffset().
#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace Game {
class CameraFollow;
}

namespace Game {

class CameraController : public GeneralPackage::Singleton<CameraController> {
    SQ_COMPONENT(CameraController, "Game.Scripts.Controllers.CameraController")
public:
    // None when not set in the editor.
    sq::Camera* Camera() const { return _camera.Get(); }
    Game::CameraFollow* CameraFollow() const { return _cameraFollow.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::Ref<sq::Camera> _camera;
    sq::Ref<Game::CameraFollow> _cameraFollow;
};

}  // namespace Game

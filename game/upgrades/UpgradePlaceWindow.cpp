/*
 * Keeps a popup window over a world point by projecting that point to the screen on every late
 * update. SetContent hands the cell its data and sets the point; until Init has stored the
 * transform and a point is set, LateUpdate leaves the window where it is.
 */
#include "game/upgrades/UpgradePlaceWindow.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "game/core/CameraController.h"
#include "game/upgrades/UpgradeCell.h"

namespace Game {

void UpgradePlaceWindow::VisitFields(sq::FieldVisitor& v) {
    PopupWindow::VisitFields(v);
    v("_upgradeCell", _upgradeCell);
}

void UpgradePlaceWindow::Init() {
    PopupWindow::Init();
    _transform = &transform();
    Hide();
}

void UpgradePlaceWindow::SetContent(const UpgradeCellData& cellData, sq::Transform* point, Seller* seller,
                                    sq::ParticleSystem* winEffect) {
    if (UpgradeCell* cell = _upgradeCell.Get()) cell->SetContent(cellData, seller, winEffect);
    _point = point;
}

void UpgradePlaceWindow::LateUpdate() {
    sq::Transform* point = _point.Get();
    sq::Transform* self = _transform.Get();
    // Leaves before the camera lookup, so a window without a point does not search the scene each
    // frame.
    if (!point || !self) return;
    // Never create a camera controller from here: only a scene's own one frames the window.
    const bool hasCameras = CameraController::IsAwake() || sq::Engine::FindObjectOfType<CameraController>();
    CameraController* cameras = hasCameras ? CameraController::Instance() : nullptr;
    const sq::Camera* camera = cameras ? cameras->Camera() : nullptr;
    if (!point || !self || !camera) return;
    self->SetPosition(camera->WorldToScreenPoint(point->position()));
}

}  // namespace Game

#include "game/upgrades/UpgradePlaceWindow.h"

#include "engine/core/Camera.h"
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
    CameraController* cameras = CameraController::Instance();
    const sq::Camera* camera = cameras ? cameras->Camera() : nullptr;
    if (!point || !self || !camera) return;
    self->SetPosition(camera->WorldToScreenPoint(point->position()));
}

}  // namespace Game

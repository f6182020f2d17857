/*
 * Holds what tools share: the view toggle, the authored fields and a remembered scale.
 */
#include "game/mining/AbstractTool.h"

#include "engine/core/Transform.h"

namespace Game {

sq::Vector3 AbstractTool::GetDefaultScale() {
    // Ask before anything rescales the tool, as the first answer is kept.
    if (!_defaultScale) _defaultScale = transform().localScale();
    return *_defaultScale;
}

void AbstractTool::UpdateVisualTool(bool isActive) {
    if (sq::GameObject* view = _mainView.Get()) view->SetActive(isActive);
}

void AbstractTool::VisitFields(sq::FieldVisitor& v) {
    v("_mainView", _mainView);
    v("_animName", _animName);
}

}  // namespace Game

/*
 * Moves, turns and shows the guide arrow from the positions of the diver and the target. Init must
 * run first, because Update does nothing before it; SetContent then places the arrow at once and
 * Update eases it along each frame until Clear drops the target. Near or far is decided by the
 * diver's distance to the target, not the arrow's, and the diver's medium picks the set of values
 * used.
 */
#include "game/tutorial/TutorialArrow.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/player/Player.h"

namespace Tutorial {

float TutorialArrowData::GetChangeOffsetDistance(TutorialArrowRange range) const {
    switch (range) {
        case TutorialArrowRange::None:
        case TutorialArrowRange::Default:
            return DefaultChangeOffsetDistance;
        case TutorialArrowRange::Long:
            return LongChangeOffsetDistance;
    }
    // Reached only by a value outside the enumeration, such as a bad cast, since the switch covers
    // the named ranges.
    throw std::invalid_argument("range");
}

void TutorialArrow::VisitFields(sq::FieldVisitor& v) {
    v("_view", _view);
    v("_moveSpeed", _moveSpeed);
    v("_rotationSpeed", _rotationSpeed);
    v("_offsetFromPlayer", _offsetFromPlayer);
    v("_offsetFromTarget", _offsetFromTarget);
    v("_onGroundData", _onGroundData);
    v("_inWaterData", _inWaterData);
}

void TutorialArrow::Init(sq::Transform* playerTransform) {
    _playerTransform = playerTransform;
    _player = playerTransform ? playerTransform->gameObject().GetComponent<Game::Player>() : nullptr;
    _viewTransform = _view ? &_view->transform() : nullptr;
    UpdateVisibility(false);
    _isInit = true;
}

// Read anew on each call, so entering the water changes the near distance, roll and view offsets
// together. Without a player the ground values apply.
const TutorialArrowData& TutorialArrow::Data() const {
    const Game::Player* player = _player.Get();
    return player && player->InWater() ? _inWaterData : _onGroundData;
}

void TutorialArrow::SetContent(sq::Transform* target, TutorialArrowType type, TutorialArrowRange range) {
    _target = target;
    _type = type;
    _range = range;
    transform().SetPosition(GetPlayerPosition() + _offsetFromPlayer);
    // Forced, so the arrow faces the target now; an eased turn with a delta of 0 would not move it
    // at all.
    Turn(0, true);
    UpdateVisibility(true);
}

void TutorialArrow::Clear() {
    _target.Reset();
    UpdateVisibility(false);
}

void TutorialArrow::UpdateVisibility(bool isActive) {
    const Game::Player* player = _player.Get();
    // A type of None matches neither medium, so it keeps the arrow hidden even when isActive is
    // true.
    const bool show = isActive && IsShowType() && !(player && player->IsSinking());
    if (sq::GameObject* view = _view.Get(); view && view->activeSelf() != show) view->SetActive(show);
}

bool TutorialArrow::IsShowType() const {
    if (_type == TutorialArrowType::Any) return true;
    const Game::Player* player = _player.Get();
    return player && player->InWater() ? _type == TutorialArrowType::InWater
                                       : _type == TutorialArrowType::OnGround;
}

sq::Vector3 TutorialArrow::GetPlayerPosition() const {
    const sq::Transform* player = _playerTransform.Get();
    return player ? player->position() : transform().position();
}

// With no target this is the arrow's own position, which makes the direction in Turn zero and ends
// it early.
sq::Vector3 TutorialArrow::GetTargetPosition() const {
    const sq::Transform* target = _target.Get();
    return target ? target->position() : transform().position();
}

float TutorialArrow::GetDistanceToTargetToChangeOffset() const {
    return Data().GetChangeOffsetDistance(_range);
}

// The limit itself counts as near: with the default values, a diver exactly 3 units away is near
// in the Default range, and one 8 units away is near in the Long range.
bool TutorialArrow::IsNearTarget() const {
    return sq::Vector3::Distance(GetTargetPosition(), GetPlayerPosition()) <=
           GetDistanceToTargetToChangeOffset();
}

void TutorialArrow::Update() {
    if (!_isInit || !_target) return;
    // Asked again each frame because the diver may enter water or start sinking while the target
    // stays the same.
    UpdateVisibility(true);
    const float delta = sq::Time::deltaTime();
    Move(delta);
    Turn(delta, false);
}

void TutorialArrow::Move(float delta) {
    const bool near = IsNearTarget();
    const sq::Vector3 goal =
        near ? GetTargetPosition() + _offsetFromTarget : GetPlayerPosition() + _offsetFromPlayer;
    // The speed is in units per second and the goal is not overshot: at speed 8 and a delta of
    // 0.02 the arrow moves at most 0.16 units.
    transform().SetPosition(sq::Vector3::MoveTowards(transform().position(), goal, _moveSpeed * delta));
    if (sq::Transform* view = _viewTransform.Get())
        view->SetLocalPosition(near ? GetNearStartOffset() : GetDefaultStartOffset());
}

void TutorialArrow::Turn(float delta, bool force) {
    const bool near = IsNearTarget();
    if (sq::Transform* view = _viewTransform.Get()) {
        sq::Vector3 e = view->localEulerAngles();
        e.z = near ? 0.0f : GetZRotation();
        view->SetLocalEulerAngles(e);
    }
    sq::Vector3 direction = GetTargetPosition() - transform().position();
    // The arrow sits on the target, so there is no direction to normalize or look along; the
    // rotation stays as it was.
    if (direction.magnitude() <= 0.00001f) return;
    direction = direction.normalized();
    const sq::Transform* target = _target.Get();
    // A forced turn looks at the target even when near; the next Update then starts easing toward
    // the target's own rotation.
    const sq::Quaternion wanted =
        near && target && !force ? target->rotation() : sq::Quaternion::LookRotation(direction);
    transform().SetRotation(
        force ? wanted : sq::Quaternion::Slerp(transform().rotation(), wanted, _rotationSpeed * delta));
}

}  // namespace Tutorial

/*
 * Drives the diver's animator by rewriting the whole group of motion bools on each change, and
 * does nothing without an animator.
 */
#include "game/player/PlayerAnimator.h"

#include "engine/anim/Animator.h"

namespace Game {

// A name outside AnimBoolList turns all five off.
void PlayerAnimator::SetBool(std::string_view name) {
    sq::Animator* animator = _animator.Get();
    if (!animator) return;
    for (std::string_view each : AnimBoolList)
        animator->SetBool(each, each == name);
}

void PlayerAnimator::StartAttackMiningObject(std::string_view stateName) {
    sq::Animator* animator = _animator.Get();
    if (!animator || stateName.empty()) return;
    animator->Play(stateName, AttackLayer, 0.0f);
}

}  // namespace Game

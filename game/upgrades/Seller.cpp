/*
 * Turns a state name into an animator start, ignoring empty names and an unset animator.
 */
#include "game/upgrades/Seller.h"

namespace Game {

void Seller::PlayAnim(std::string_view animName) {
    sq::Animator* animator = _animator.Get();
    if (!animator || animName.empty()) return;
    if (animator->GetCurrentStateName(0) == animName) return;
    animator->Play(animName, 0);
}

}  // namespace Game

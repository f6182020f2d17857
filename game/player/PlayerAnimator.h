#pragma once
// The diver's animator front: the five motion bools, of which exactly one is on, and the
// swing states played on the tool layer.
#include <array>
#include <string_view>

#include "engine/core/Ref.h"

namespace sq {
class Animator;
}

namespace Game {

class PlayerAnimator {
public:
    static constexpr std::string_view IdlePlayerAnimTrigger = "Idle";
    static constexpr std::string_view RunPlayerAnimTrigger = "Run";
    static constexpr std::string_view SwimIdlePlayerAnimTrigger = "SwimIdle";
    static constexpr std::string_view SwimRunPlayerAnimTrigger = "SwimRun";
    static constexpr std::string_view SinkingPlayerAnimTrigger = "Sinking";
    static constexpr std::array<std::string_view, 5> AnimBoolList = {
        IdlePlayerAnimTrigger, RunPlayerAnimTrigger, SwimIdlePlayerAnimTrigger, SwimRunPlayerAnimTrigger,
        SinkingPlayerAnimTrigger};
    // The layer the tools' swing states live on.
    static constexpr int AttackLayer = 1;

    explicit PlayerAnimator(sq::Ref<sq::Animator> animator) : _animator(animator) {}

    // Sets `name` true and the other four false. Without an animator nothing happens.
    void SetBool(std::string_view name);
    // Plays the state on the tool layer from its start; an empty name plays nothing.
    void StartAttackMiningObject(std::string_view stateName);

    sq::Animator* GetAnimator() const { return _animator.Get(); }

private:
    sq::Ref<sq::Animator> _animator;
};

}  // namespace Game

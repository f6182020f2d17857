#pragma once
// The shopkeeper at the upgrade shop: plays its success or failure reaction by animator state
// name. A reaction already playing is not restarted by a repeated click.
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Game {

class Seller : public sq::Component {
    SQ_COMPONENT(Seller, "Game.Scripts.Upgrades.Seller")
public:
    void PlayAnim(std::string_view animName);
    void PlayOk() { PlayAnim(_okAnimName); }
    void PlayError() { PlayAnim(_errorAnimName); }
    const std::string& OkAnimName() const { return _okAnimName; }
    const std::string& ErrorAnimName() const { return _errorAnimName; }

    void VisitFields(sq::FieldVisitor& v) override {
        v("_animator", _animator);
        v("_errorAnimName", _errorAnimName);
        v("_okAnimName", _okAnimName);
    }

private:
    sq::Ref<sq::Animator> _animator;
    std::string _errorAnimName;
    std::string _okAnimName;
};

}  // namespace Game

#pragma once
// Shares `MaxHp` equally among its mining objects at creation (each sets _isSetHpExternally).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Game {

class TestMiningObject;

class MiningHpSetter : public sq::Component {
    SQ_COMPONENT(MiningHpSetter, "Game.Scripts.Mining.MiningHpSetter")
public:
    float MaxHp = 0;

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;

private:
    std::vector<sq::Ref<TestMiningObject>> _miningObjects;
};

}  // namespace Game

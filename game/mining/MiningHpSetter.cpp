/*
 * Gives each listed mining object an equal share of one hit point total: 90 over three objects is
 * 30 each.
 */
#include "game/mining/MiningHpSetter.h"

#include "game/mining/TestMiningObject.h"

namespace Game {

void MiningHpSetter::VisitFields(sq::FieldVisitor& v) {
    v("MaxHp", MaxHp);
    v("_miningObjects", _miningObjects);
}

void MiningHpSetter::Awake() {
    // Keeps the divisor below from being zero.
    if (_miningObjects.empty()) return;
    const float share = MaxHp / static_cast<float>(_miningObjects.size());
    for (const sq::Ref<TestMiningObject>& entry : _miningObjects)
        if (TestMiningObject* mining = entry.Get()) mining->Init(share);
}

}  // namespace Game

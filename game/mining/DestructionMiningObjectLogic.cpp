/*
 * Converts hit points into a number of broken pieces and applies that number to the front of the
 * piece list. The constructor has to run first, because Init records the pose and body that later
 * launches and respawns rely on. Each damage update recomputes the total rather than a difference,
 * and pieces already marked as broken are passed over, so repeating a call with the same hit
 * points launches nothing new.
 */
#include "game/mining/DestructionMiningObjectLogic.h"

#include <algorithm>
#include <cmath>

#include "game/mining/PartDestructableObject.h"
#include "game/mining/WithItemsPartDestructableObject.h"

namespace Game {

int DestructionMiningObjectLogic::BrokenPartsCount(float currentHp, float maxHp, int partsCount) {
    // At death every piece goes: in single precision (max - 0) * (n / max) can come out just
    // under n and would keep the last piece on a dead object.
    if (currentHp <= 0 || maxHp <= 0) return partsCount;
    // With 4 pieces and 7 of 10 hit points left, (10 - 7) * 4 / 10 = 1.2, so one piece is gone; at
    // 5 left the result is exactly 2.
    double broken = (static_cast<double>(maxHp) - currentHp) * partsCount / maxHp;
    // Damage that lands on a threshold must break that piece, not miss it by a rounding bit.
    constexpr double kThresholdSlack = 1e-5;
    // A result of 1.999999 is lifted to 2.000009 and counts as 2, while 1.99 still counts as 1.
    int count = static_cast<int>(std::floor(broken + kThresholdSlack));
    // Hit points above the maximum give a negative count, which becomes 0.
    return count < 0 ? 0 : (count > partsCount ? partsCount : count);
}

DestructionMiningObjectLogic::DestructionMiningObjectLogic(const DestructionMiningObjectData& data,
                                                           float currentHp, float maxHp)
    : _data(data) {
    int broken = BrokenPartsCount(currentHp, maxHp, static_cast<int>(_data.Parts.size()));
    for (const sq::Ref<PartDestructableObject>& entry : _data.Parts) {
        PartDestructableObject* part = entry.Get();
        if (!part) continue;
        part->Init(broken > 0);
        --broken;
    }
}

void DestructionMiningObjectLogic::TryLaunchParticles(float currentHp, float maxHp) {
    LaunchParticles(BrokenPartsCount(currentHp, maxHp, static_cast<int>(_data.Parts.size())));
}

void DestructionMiningObjectLogic::LaunchParticles(int count) {
    const int n = std::min(count, static_cast<int>(_data.Parts.size()));
    sq::Transform* centre = _data.DummyExplosion.Get();
    const sq::Vector3 explosion = centre ? centre->position() : sq::Vector3::zero();
    for (int i = 0; i < n; ++i) {
        PartDestructableObject* part = _data.Parts[static_cast<size_t>(i)].Get();
        if (!part || part->IsAlwaysLaunch()) continue;
        // Item-carrying pieces fly to the collector with their payout; the explosion settings
        // apply just to the plain ones.
        if (auto* withItems = dynamic_cast<WithItemsPartDestructableObject*>(part)) {
            withItems->MoveToCollector(_data.ItemInPart, _data.TimeMoveToCollector,
                                       _data.HeightMoveToCollector);
        } else {
            part->Launch(explosion, _data.ForceExplosion, _data.RadiusExplosion,
                         _data.LifeTimeParticleAfterLaunch);
        }
    }
}

// Pieces that never broke are reset too, so the whole object grows back together.
void DestructionMiningObjectLogic::Respawn() {
    for (const sq::Ref<PartDestructableObject>& entry : _data.Parts)
        if (PartDestructableObject* part = entry.Get()) part->Respawn();
}

}  // namespace Game

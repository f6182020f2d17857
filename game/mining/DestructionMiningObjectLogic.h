#pragma once
// Breaks a mining object's pieces off in proportion to the damage it has taken.
#include "game/mining/DestructionMiningObjectData.h"

namespace Game {

class DestructionMiningObjectLogic {
public:
    // Initialises every piece; the first BrokenPartsCount(current, max) ones as broken off,
    // so an object loaded with saved damage shows only its remaining pieces.
    DestructionMiningObjectLogic(const DestructionMiningObjectData& data, float currentHp, float maxHp);

    // Breaks off the pieces due at `currentHp`: all of them once no hit point is left.
    void TryLaunchParticles(float currentHp, float maxHp);
    // Breaks off the pieces at list positions below `count` that are still attached.
    void LaunchParticles(int count);
    void Respawn();

    // How many of `partsCount` pieces are gone at `currentHp` of `maxHp`: all of them at 0 or
    // less, else the whole part of (max - current) * parts / max, so exact thresholds hold.
    static int BrokenPartsCount(float currentHp, float maxHp, int partsCount);

    const DestructionMiningObjectData& Data() const { return _data; }

private:
    DestructionMiningObjectData _data;
};

}  // namespace Game

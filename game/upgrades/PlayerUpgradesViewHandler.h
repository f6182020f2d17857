#pragma once
// Dresses the diver for its upgrade levels: flippers, tank model and the instrument it mines
// with. A level just bought plays a short scale pop on the new equipment.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/upgrades/PlayerUpgradeViewDatas.h"

namespace Game {

class PlayerUpgradesViewHandler {
public:
    // Shows the equipment of the current levels at once.
    explicit PlayerUpgradesViewHandler(PlayerUpgradesViewHandlerData data);

    void OnSwimSpeedUpdated(bool wasBuy);
    void OnAirCapacityUpdated(bool wasBuy);
    void OnMiningDamageUpdated(bool wasBuy);
    // The instrument of the mining-damage look for the current level, else the default one.
    const ToolHandler& GetCurrentToolHandler() const;
    // Activates `scaleGO` and pops its scale towards the general settings' MaxBuyScale.
    static void ScaleAndHide(sq::GameObject* scaleGO, sq::Vector3 defaultScale,
                             std::function<void()> onComplete);

    // The index of the look for `level` in a list of rising RequiredLevel; -1 for none.
    template <class T>
    static int ChooseLevelData(const std::vector<T>& levelDatas, int level) {
        for (size_t i = 0; i < levelDatas.size(); ++i)
            if (levelDatas[i].RequiredLevel > level) return static_cast<int>(i) - 1;
        return static_cast<int>(levelDatas.size()) - 1;
    }

    const PlayerUpgradesViewHandlerData& Data() const { return _data; }

private:
    PlayerUpgradesViewHandlerData _data;
};

}  // namespace Game

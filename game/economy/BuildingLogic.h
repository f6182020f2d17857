#pragma once
// The progress of one building: shows its stages by the paid share, writes the paid amount
// into the saved state after every chunk, and completes it once the price is paid.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/GameState.h"
#include "game/economy/ItemInstance.h"

namespace Game {

class BuildingPlace;

class BuildingLogic {
public:
    // A building already paid (or saved as built) completes at once, keeping its authored
    // stages; otherwise the place gets the amount left and the earned stages show.
    BuildingLogic(const ItemInstance& cost, SaveManagerPackage::ConstructionState& constructionState,
                  BuildingPlace* buildingPlace, const std::vector<sq::Ref<sq::GameObject>>& buildingParts,
                  std::function<void()> onComplete);
    BuildingLogic(const BuildingLogic&) = delete;
    BuildingLogic& operator=(const BuildingLogic&) = delete;

    bool isComplete() const;
    // Stages shown so far.
    int CurrentStageIndex() const { return _currentStageIndex; }

private:
    void OnProgressChanged();
    void Complete();
    void HideAllStages();
    // Shows every stage the paid share earns, after the ones already shown.
    void CheckNextStage(bool animate);
    float PaidShare() const;
    void ShowStage(size_t index, bool animate);

    ItemInstance _cost;
    SaveManagerPackage::ConstructionState* _constructionState;
    sq::Ref<BuildingPlace> _buildingPlace;
    std::vector<sq::Ref<sq::GameObject>> _buildingParts;
    std::vector<sq::Vector3> _partScales;
    int _currentStageIndex = 0;
    std::function<void()> _onComplete;
    sq::ScopedConnection _completeConnection;
    sq::ScopedConnection _progressConnection;
};

}  // namespace Game

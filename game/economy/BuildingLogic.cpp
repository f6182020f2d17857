/*
 * Carries one building from its saved paid amount to completion. The constructor either completes
 * at once or gives the place the remaining price and subscribes to its two events. Each chunk paid
 * then updates the saved state, requests a save and reveals stages. The completion event ends in
 * Complete, which drops the subscriptions, switches the place off and notifies the owner.
 */
#include "game/economy/BuildingLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/AutoSaveController.h"
#include "game/economy/BuildingPlace.h"
#include "game/progression/ConditionManager.h"

namespace Game {

namespace {
constexpr float kStagePopTime = 1.0f;
}

BuildingLogic::BuildingLogic(const ItemInstance& cost,
                             SaveManagerPackage::ConstructionState& constructionState,
                             BuildingPlace* buildingPlace,
                             const std::vector<sq::Ref<sq::GameObject>>& buildingParts,
                             std::function<void()> onComplete)
    : _cost(cost),
      _constructionState(&constructionState),
      _buildingPlace(buildingPlace),
      _buildingParts(buildingParts),
      _onComplete(std::move(onComplete)) {
    // Authored scales are read before any pop sets a stage to zero. A missing part still gets an
    // entry, so the indices match _buildingParts.
    for (const auto& part : _buildingParts)
        _partScales.push_back(part ? part->transform().localScale() : sq::Vector3::one());
    // A building saved as built stays built even when its price grew in later content.
    if (isComplete()) {
        Complete();
        return;
    }
    if (BuildingPlace* place = _buildingPlace.Get()) {
        place->Init();
        // A price of 100 with 30 already saved leaves 70 to pay; a fraction is cut off.
        place->SetContent(_cost, std::trunc(_cost.Count - _constructionState->NumberItemsToBuild));
        // Both handlers capture this, which is why the connections are scoped members and the
        // class cannot be copied.
        _completeConnection = place->OnBuildingComplete().Connect([this] { Complete(); });
        _progressConnection = place->OnBuildingProgressChanged().Connect([this] { OnProgressChanged(); });
    }
    // Everything is hidden first, then the stages earned in earlier runs come back without the
    // pop.
    HideAllStages();
    CheckNextStage(false);
}

bool BuildingLogic::isComplete() const {
    return _constructionState->IsBuilt || _constructionState->NumberItemsToBuild >= _cost.Count;
}

void BuildingLogic::OnProgressChanged() {
    // The reverse of the constructor's sum: a price of 100 with 55 left stores 45.
    if (BuildingPlace* place = _buildingPlace.Get())
        _constructionState->NumberItemsToBuild = std::trunc(_cost.Count - place->LeftItemsToBuild());
    SaveManagerPackage::AutoSaveController::RequestProgressSave();  // through the spacing
    CheckNextStage(true);
}

void BuildingLogic::Complete() {
    _completeConnection.Disconnect();
    _progressConnection.Disconnect();
    // Also called at load for a building finished earlier: only a new completion is progress.
    if (!_constructionState->IsBuilt) SaveManagerPackage::AutoSaveController::RequestProgressSave();
    _constructionState->IsBuilt = true;
    // Switching the place off also runs its OnDisable, which resets the spending ramp if the diver
    // is still standing there.
    if (BuildingPlace* place = _buildingPlace.Get()) place->gameObject().SetActive(false);
    // Called only after IsBuilt is set, so the owner and the conditions updated next find the
    // saved state final.
    if (_onComplete) _onComplete();
    Conditions::ConditionManager::UpdateCondition();
}

void BuildingLogic::HideAllStages() {
    for (const auto& part : _buildingParts)
        if (sq::GameObject* go = part.Get()) go->SetActive(false);
}

float BuildingLogic::PaidShare() const {
    // Also keeps a price of zero out of the division below, since 0 paid of 0 counts as complete.
    if (isComplete()) return 1.0f;
    const BuildingPlace* place = _buildingPlace.Get();
    const double left =
        place ? place->LeftItemsToBuild() : _cost.Count - _constructionState->NumberItemsToBuild;
    return 1.0f - static_cast<float>(left) / static_cast<float>(_cost.Count);
}

void BuildingLogic::CheckNextStage(bool animate) {
    const size_t n = _buildingParts.size();
    if (n == 0) return;
    const float share = PaidShare();
    // One large payment can reveal several stages. With four stages the thresholds are 0.25, 0.5,
    // 0.75 and 1, so a share of 0.6 shows the first two and leaves the index at 2.
    while (static_cast<size_t>(_currentStageIndex) < n) {
        const size_t k = static_cast<size_t>(_currentStageIndex);
        // Single precision as authored; the last stage needs everything paid.
        const float threshold =
            k + 1 == n ? 1.0f : (100.0f / static_cast<float>(n) * static_cast<float>(k + 1)) / 100.0f;
        if (share < threshold) break;
        ShowStage(k, animate);
        ++_currentStageIndex;
    }
}

void BuildingLogic::ShowStage(size_t index, bool animate) {
    sq::GameObject* go = _buildingParts[index].Get();
    // A missing part shows nothing, but the caller still counts its stage as shown.
    if (!go) return;
    go->SetActive(true);
    if (!animate) return;
    sq::Transform* t = &go->transform();
    // Ends a tween still running on this transform, which would otherwise compete with the new one
    // over the scale.
    sq::Tween::Kill(t);
    t->SetLocalScale(sq::Vector3::zero());
    sq::Tween::Scale(t, _partScales[index], kStagePopTime).SetEase(sq::Ease::OutElastic);
}

}  // namespace Game

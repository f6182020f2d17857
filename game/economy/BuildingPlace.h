#pragma once
// Where the diver pays for a building: while the diver stands in the place's zone, chunks of
// the price leave the inventory at the pace of the scene's SpendResourceSpeedController, each
// with one flying item. The owning BuildingLogic hears progress and completion.
//   place->SetContent(price, leftToPay);
//   _progress = place->OnBuildingProgressChanged().Connect([this] { ... });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/ItemInstance.h"

namespace Game {

class ScaleUpObject;
class SpendResourceSpeedController;

class BuildingPlace : public sq::Component {
    SQ_COMPONENT(BuildingPlace, "Game.Scripts.Economy.BuildingPlace")
public:
    // The kind to pay and the amount left of the price.
    void SetContent(const ItemInstance& cost, double leftToBuild);
    void Init() { _isInit = true; }

    // One chunk when the diver is on the place and the countdown ran out.
    void TryToBuildBlock();
    void StartTryToBuildBlock();
    void EndTryToBuildBlock();
    bool CanBuild() const;
    // Raises completion when nothing is left.
    void TryToEndBuildBlock();

    bool IsBuilt() const { return _leftToBuildItems.Count <= 0.0; }
    double LeftItemsToBuild() const { return _leftToBuildItems.Count; }
    Game::ItemAsset* ItemAsset() const { return _leftToBuildItems.ItemAsset.Get(); }
    bool IsStartBuild() const { return _isStartBuild; }
    // The maximum value the spending ramp sizes chunks by; nothing sets it, so 0.
    double Cost() const { return _cost; }

    sq::Event<>& OnBuildingComplete() { return _onBuildingComplete; }
    sq::Event<>& OnBuildingProgressChanged() { return _onBuildingProgressChanged; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Update() override;
    void OnTriggerEnter(sq::Collider& other) override;
    void OnTriggerExit(sq::Collider& other) override;
    void OnDisable() override;

private:
    static SpendResourceSpeedController* Ramp();
    void ResetRamp();

    sq::Ref<ScaleUpObject> _scaleUpObject;
    BuildingPanel _buildingPanel;
    bool _isInit = false;
    bool _isLock = false;
    bool _isStartBuild = false;
    float _timeToTryBuild = 0;
    ItemInstance _leftToBuildItems;
    double _cost = 0;
    sq::Event<> _onBuildingComplete;
    sq::Event<> _onBuildingProgressChanged;
};

}  // namespace Game

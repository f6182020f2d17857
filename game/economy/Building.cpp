/*
 * Ties a placed building to its saved construction record and to the logic that tracks payment.
 * Init finds or creates the record by id, then builds a BuildingLogic over it, whose completion
 * callback moves the status to Build.
 */
#include "game/economy/Building.h"

#include "engine/core/Log.h"
#include "game/core/GameStateManager.h"
#include "game/economy/BuildingPlace.h"

namespace Game {

void Building::VisitFields(sq::FieldVisitor& v) {
    v("_id", _id);
    v("_cost", _cost);
    v("_buildingPlace", _buildingPlace);
    v("_parts", _parts);
}

void Building::Init() {
    if (_id.empty() && _cost.Count > 0)
        sq::Debug::LogError("Building: " + gameObject().name() +
                            " has no _id; its progress is saved under the empty id, shared with every other "
                            "building without one. Give it a unique id");
    bool isNew = false;
    _constructionState =
        &SaveManagerPackage::GameStateManager::GameState().ConstructionStates.GetConstructionStateOrCreateNew(
            _id, isNew);
    // Must come before the logic is built: for a building already paid, the constructor calls back
    // at once, and a later reset would overwrite Build with NotBuild.
    ChangeStatus(BuildingStatus::NotBuild);
    // During such an immediate callback _buildingLogic is still null, so overrides of
    // OnBuildingComplete cannot rely on it.
    _buildingLogic = std::make_unique<BuildingLogic>(_cost, *_constructionState, _buildingPlace.Get(), _parts,
                                                     [this] { OnBuildingComplete(); });
    OnInit();
}

void Building::OnBuildingComplete() {
    ChangeStatus(BuildingStatus::Build);
}

}  // namespace Game

#pragma once
// Flying items in the world: from a hit mining object to the diver, and from one point into
// another (the exchanger, construction places). Purely visual; counts change elsewhere. The
// flights run as routines on CoroutineController and are not cancelled.
//
//   float total = 0;
//   FlightItemsController::WorldFlightItemsLogic()->ShowFlightItemForExchange(
//       asset->FlightPrefab.Get(), pickUp, target, amount, total);   // last item arrives after `total` s
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/resources/Template.h"
#include "game/economy/WorldFlightItemData.h"

namespace Game {

class WorldFlightItemsLogic {
public:
    // `cameraTransform` may be none: the mining arcs then go nowhere sideways.
    WorldFlightItemsLogic(const WorldFlightItemData& data, sq::Transform* cameraTransform);

    // Between MinNumberItemsAtTime and MaxNumberItemsAtTime items arc from `startPosition`
    // towards the camera, then fly to `collectorPoint`. False (and total 0) without a template.
    bool ShowFlightItemForMining(const sq::Template* flightPrefab, sq::Vector3 startPosition,
                                 sq::Transform* collectorPoint, int quantity, float& totalFlightTime);
    // min(quantity, MaxNumberItemsAtTime) items (1 for 0 or less), one every DelaySpawnNewItem,
    // arc from `startPoint` to above `endPoint`, then fly into it. `totalFlightTime` is when
    // the last one arrives. False (and total 0) without a template.
    bool ShowFlightItemForExchange(const sq::Template* flightPrefab, sq::Transform* startPoint,
                                   sq::Transform* endPoint, int quantity, float& totalFlightTime);

    // The numbers of items the two flights show for a quantity.
    int MiningItemCount(int quantity) const;
    int ExchangeItemCount(int quantity) const;

    const WorldFlightItemData& Data() const { return _data; }

private:
    WorldFlightItemData _data;
    sq::Ref<sq::Transform> _cameraTransform;
};

}  // namespace Game

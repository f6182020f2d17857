/*
 * Runs the purely visual item flights in the world. The two Show methods work out the item count
 * and the total time, then hand a coroutine to CoroutineController and return at once. Each
 * coroutine spawns items through SpawnFlightItem, sends them on an arc, waits, and sends the
 * survivors on to the destination with FlyToTarget. Mining spawns its items together, while an
 * exchange spaces them out.
 */
#include "game/economy/WorldFlightItemsLogic.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scratch.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "game/core/CoroutineController.h"
#include "game/economy/FlightItem.h"
#include "game/economy/FlightItemPool.h"
#include "game/mining/RandomUtils.h"

namespace Game {

namespace {

// Spawns one flying item (a parked one when there is one); none (with the error, and the
// stray object gone) for a template without a FlightItem.
FlightItem* SpawnFlightItem(const sq::Template* prefab, sq::Vector3 position) {
    // The template must not be null, since its name is read for the error; both flights check
    // their reference before calling.
    sq::GameObject* spawned = FlightItemPool::Take(prefab, position);
    FlightItem* item = spawned ? spawned->GetComponent<FlightItem>() : nullptr;
    if (!item) {
        sq::Debug::LogError("WorldFlightItemsLogic: prefab " + prefab->name() +
                            " not contains component FlightItem");
        // Nothing would ever destroy it: it has no flight timer of its own.
        if (spawned) sq::Engine::Destroy(spawned);
    }
    return item;
}

void FlyToTarget(const std::vector<sq::Ref<FlightItem>>& items, const sq::Ref<sq::Transform>& target,
                 float time) {
    // Items destroyed during their arc leave an empty reference and are skipped.
    for (const sq::Ref<FlightItem>& ref : items)
        if (FlightItem* item = ref.Get()) item->MoveToTarget(target.Get(), time);
}

// Parameters are taken by value because the coroutine outlives the call that started it: a
// reference to a caller's local would dangle after the first wait. Objects come as sq::Ref, so
// their loss can be noticed on resuming.
sq::Coroutine MiningFlight(sq::Ref<const sq::Template> prefab, sq::Vector3 start, sq::Vector3 toCamera,
                           sq::Ref<sq::Transform> collector, int count, MiningWorldFlightItemData data) {
    sq::Scratch<sq::Ref<FlightItem>> kept;  // borrowed for the flight: no list allocated per flight
    std::vector<sq::Ref<FlightItem>>& items = *kept;
    // Nothing in this loop waits, so all items leave in the same frame.
    for (int i = 0; i < count; ++i) {
        const sq::Template* flightPrefab = prefab.Get();
        if (!flightPrefab) co_return;
        sq::Vector2 r = RandomUtils::InsideUnitCircle();
        FlightItem* item = SpawnFlightItem(flightPrefab, start);
        if (!item) co_return;
        sq::Vector3 scatter{r.x * data.ScatterRadius, r.y * data.ScatterRadius, 0};
        item->MoveInParabola(start + toCamera * data.DistanceFlightToCamera + scatter, data.Height,
                             data.TimeFlightToPointOffset, false);
        items.emplace_back(item);
    }
    co_await sq::WaitForSeconds{data.TimeFlightToCollector};
    FlyToTarget(items, collector, data.TimeFlightToCollector);
}

sq::Coroutine ExchangeFlight(sq::Ref<const sq::Template> prefab, sq::Ref<sq::Transform> startPoint,
                             sq::Ref<sq::Transform> endPoint, int count, ExchangeWorldFlightItemData data) {
    sq::Scratch<sq::Ref<FlightItem>> kept;  // borrowed for the flight: no list allocated per flight
    std::vector<sq::Ref<FlightItem>>& items = *kept;
    for (int i = 0; i < count; ++i) {
        const sq::Template* flightPrefab = prefab.Get();
        sq::Transform* start = startPoint.Get();
        sq::Transform* end = endPoint.Get();
        // Checked for each item, since any of these can vanish during the spawn delay. Leaving the
        // loop stops the spawning, but the items already in the air still get their second leg.
        if (!flightPrefab || !start || !end) break;
        sq::Vector2 r = RandomUtils::InsideUnitCircle();
        FlightItem* item = SpawnFlightItem(flightPrefab, start->position());
        if (!item) co_return;
        // The scatter is horizontal, around a point above the target.
        sq::Vector3 scatter{r.x * data.ScatterRadius, 0, r.y * data.ScatterRadius};
        item->MoveInParabola(end->position() + data.OffsetFromTarget + scatter, data.Height,
                             data.TimeFlightToPointOffset, false);
        items.emplace_back(item);
        // The wait follows the last item too, which is why the wait after the loop is shorter by
        // one delay. With 3 items, a delay of 0.1 and an arc of 1, spawns come at 0, 0.1 and 0.2,
        // the loop ends at 0.3 and the final flight starts at 1.2.
        co_await sq::WaitForSeconds{data.DelaySpawnNewItem};
    }
    // The last arc has just ended.
    co_await sq::WaitForSeconds{data.TimeFlightToPointOffset - data.DelaySpawnNewItem};
    FlyToTarget(items, endPoint, data.TimeFlightToPoint);
}

}  // namespace

WorldFlightItemsLogic::WorldFlightItemsLogic(const WorldFlightItemData& data, sq::Transform* cameraTransform)
    : _data(data), _cameraTransform(cameraTransform) {}

int WorldFlightItemsLogic::MiningItemCount(int quantity) const {
    // The minimum is applied last, so it wins over both the quantity and the maximum: with 1 and
    // 5, a quantity of 0 gives 1 and 12 gives 5.
    return std::max(_data.MinNumberItemsAtTime, std::min(quantity, _data.MaxNumberItemsAtTime));
}

// The floor here is a fixed 1, not MinNumberItemsAtTime, which also keeps count - 1 in the total
// time from going negative.
int WorldFlightItemsLogic::ExchangeItemCount(int quantity) const {
    if (quantity <= 0) return 1;
    return std::max(1, std::min(quantity, _data.MaxNumberItemsAtTime));
}

bool WorldFlightItemsLogic::ShowFlightItemForMining(const sq::Template* flightPrefab,
                                                    sq::Vector3 startPosition, sq::Transform* collectorPoint,
                                                    int quantity, float& totalFlightTime) {
    totalFlightTime = 0;
    if (!flightPrefab) return false;
    const MiningWorldFlightItemData& mining = _data.MiningData;
    // No term depends on the item count, because the items are not spaced out.
    totalFlightTime = mining.TimeFlightToPointOffset + mining.TimeFlightToCollector;
    sq::Vector3 toCamera;
    if (sq::Transform* camera = _cameraTransform.Get()) {
        sq::Vector3 offset = camera->position() - startPosition;
        // A camera practically at the start point gives no usable direction, so the normalisation
        // is skipped and toCamera keeps its default value, as it does without a camera.
        if (offset.magnitude() >= 0.00001f) toCamera = offset.normalized();
    }
    GeneralPackage::CoroutineController::Instance()->StartChildCoroutine(
        MiningFlight(sq::Ref<const sq::Template>(flightPrefab), startPosition, toCamera,
                     sq::Ref<sq::Transform>(collectorPoint), MiningItemCount(quantity), mining));
    return true;
}

bool WorldFlightItemsLogic::ShowFlightItemForExchange(const sq::Template* flightPrefab,
                                                      sq::Transform* startPoint, sq::Transform* endPoint,
                                                      int quantity, float& totalFlightTime) {
    totalFlightTime = 0;
    if (!flightPrefab) return false;
    const ExchangeWorldFlightItemData& exchange = _data.ExchangeData;
    const int count = ExchangeItemCount(quantity);
    // There is one delay fewer than there are items: 3 items with a delay of 0.1 and two flights
    // of 1 s give 0.2 + 1 + 1 = 2.2 s.
    totalFlightTime = exchange.DelaySpawnNewItem * static_cast<float>(count - 1) +
                      exchange.TimeFlightToPoint + exchange.TimeFlightToPointOffset;
    GeneralPackage::CoroutineController::Instance()->StartChildCoroutine(
        ExchangeFlight(sq::Ref<const sq::Template>(flightPrefab), sq::Ref<sq::Transform>(startPoint),
                       sq::Ref<sq::Transform>(endPoint), count, exchange));
    // True means that the routine was started. A missing start or end point is noticed only inside
    // it, and then no item is spawned.
    return true;
}

}  // namespace Game

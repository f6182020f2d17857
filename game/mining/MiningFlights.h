#pragma once
// The flying-item views of mining payouts: items from a hit object to the diver, and icons
// from the diver to the item's panel on screen. Purely visual: counts are credited before
// these run. Until the flight controller plugs its logics in with SetHandlers, nothing flies.
//   MiningFlights::SetHandlers({.mining = ..., .toUI = ...});
#include <functional>

#include "engine/math/Vector.h"

namespace sq {
class Template;
class Transform;
}  // namespace sq

namespace Game {

class ItemAsset;

class MiningFlights {
public:
    struct Handlers {
        // (flight template, start position, collector, quantity)
        std::function<void(const sq::Template*, sq::Vector3, sq::Transform*, int)> mining;
        // (item kind, world position, quantity)
        std::function<void(ItemAsset*, sq::Vector3, int)> toUI;
    };

    static void SetHandlers(Handlers handlers);
    static void ResetHandlers() { SetHandlers({}); }

    static void ShowFlightItemForMining(const sq::Template* prefab, sq::Vector3 start,
                                        sq::Transform* collector, int quantity);
    static void ShowMoveToUI(ItemAsset* itemAsset, sq::Vector3 positionInWorld, int quantity);
};

}  // namespace Game

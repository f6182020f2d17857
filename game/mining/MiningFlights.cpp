/*
 * Forwards flight requests to one program-wide set of handlers and drops a request whose handler
 * is unset.
 */
#include "game/mining/MiningFlights.h"

namespace Game {

namespace {
MiningFlights::Handlers& Installed() {
    // Built on first use, so it is ready however early handlers are installed.
    static MiningFlights::Handlers handlers;
    return handlers;
}
}  // namespace

void MiningFlights::SetHandlers(Handlers handlers) {
    Installed() = std::move(handlers);
}

void MiningFlights::ShowFlightItemForMining(const sq::Template* prefab, sq::Vector3 start,
                                            sq::Transform* collector, int quantity) {
    // Calling a copy keeps the running handler alive even if it replaces the installed set.
    if (auto show = Installed().mining) show(prefab, start, collector, quantity);
}

void MiningFlights::ShowMoveToUI(ItemAsset* itemAsset, sq::Vector3 positionInWorld, int quantity) {
    if (auto show = Installed().toUI) show(itemAsset, positionInWorld, quantity);
}

}  // namespace Game

#pragma once
// The exchanger: as the diver steps onto it, the whole carried amount of one item kind (the
// mined resource) becomes another kind (money) at a fixed whole rate. Inert until built.
// Runs its creation step before the game controller, so TutorialArrowTarget is set before the
// tutorial starts.
//
// A price of 0 (or none authored) makes it complete at creation.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/economy/Building.h"
#include "game/economy/ItemAsset.h"

namespace Game {

class PlayerChecker;

class ExchangerResources : public Building {
    SQ_COMPONENT_ORDER(ExchangerResources, "Game.Scripts.Economy.ExchangerResources", -2)
public:
    // Where the tutorial points when the diver must go to an exchanger: the last one created.
    static sq::Ref<sq::Transform>& TutorialArrowTarget();
    // After every exchange.
    static sq::Event<>& OnExchange();

    // Exchanges everything carried when built and the diver is in the zone; else nothing.
    void TryExchange();

    void OnInit() override;
    void OnBuildingComplete() override;

    // The exchange point of the flights: `_dummySpawnItem`, else this object.
    sq::Transform* dummySpawnItem() const;

    void VisitFields(sq::FieldVisitor& v) override;

    int32_t _costReceivedItem = 3;

private:
    void ShowExchangeFlights(sq::Transform* pickUp, double received, double given);

    sq::Ref<Game::ItemAsset> _receivedItem;
    sq::Ref<Game::ItemAsset> _givenItem;
    sq::Ref<sq::Transform> _dummySpawnItem;
    sq::Ref<PlayerChecker> _playerChecker;
    sq::Ref<sq::Transform> _tutorialArrowTarget;
    sq::ScopedConnection _playerEnter;
};

}  // namespace Game

#pragma once
// Keeps the total play time in the saved statistics. One copy for the whole run, built from
// the template "StatisticController" and kept across scene changes; the loading scene
// activates it.
#include "engine/core/FieldVisitor.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"

namespace Game {

class StatisticController : public GeneralPackage::Singleton<StatisticController> {
    SQ_COMPONENT(StatisticController, "Game.Scripts.Player.StatisticController")
public:
    static constexpr GeneralPackage::PrefabAttribute kPrefab{"StatisticController"};

    // The saved statistics (none only for a copy that destroyed itself).
    SaveManagerPackage::StatisticState* GetStatisticState() const { return _statisticState; }

    void Awake() override;
    void Update() override;

private:
    SaveManagerPackage::StatisticState* _statisticState = nullptr;
};

}  // namespace Game

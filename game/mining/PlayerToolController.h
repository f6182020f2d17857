#pragma once
// The diver's tools. Each frame, once the pause after the last swing is over, it swings the
// mining instrument when a mining object is in reach (and tools may be used), else shows the
// default tool. The swing is the diver's animation; its events call StartAttack (blade
// dangerous) and EndAttack (swing over) through the diver.
//
//   _playerToolController = std::make_unique<PlayerToolController>(*_playerToolControllerData, this);
//   _playerToolController->DoUpdate(delta);        // every frame, in every motion state
//   tools->SetMiningTool(&instrumentHandler);      // the upgrade handler picks the instrument
//   instrumentHandler.SetNewDamage(level.NewDamage);
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/mining/IMining.h"
#include "game/mining/PlayerToolControllerData.h"
#include "game/mining/ToolHandler.h"

namespace Game {

class Player;

class PlayerToolController {
public:
    // Initialises and hides the pickaxe and the drill; the default tool becomes current.
    PlayerToolController(const PlayerToolControllerData& data, Player* player);

    void DoUpdate(float deltaTime);

    // Animation events, forwarded by the diver.
    void StartAttack();
    void EndAttack();
    // No swing under way any more; the current tool stops.
    void ForceStopAttack();
    // ForceStopAttack, and tools may be used again (respawn, back on a floor).
    void Reset();

    void SetCanUseTools(bool canUse) { _canUseTools = canUse; }
    bool CanUseTools() const { return _canUseTools; }

    // The instrument to swing (copied); none: nothing is mined.
    void SetMiningTool(const ToolHandler* miningTool);
    void SetCurrentToolHandler(const ToolHandler& toolHandler);
    // Hides the pickaxe and the drill (never the default tool).
    void HideAllTools();
    // Starts a swing when a mining object is in reach and an instrument is set.
    bool TryUseToolForMining();
    void TryUseDefaultTool();

    IMining* NearestMiningObject() const;
    bool IsMiningObjectNear() const;
    // The instrument's damage; 0 without one.
    float GetDamage() const;
    // A swing is under way.
    bool AlwaysAttackMiningObject() const { return _alwaysAttackMiningObject; }

    // None before one is set.
    const ToolHandler* CurrentToolHandler() const {
        return _currentToolHandler ? &*_currentToolHandler : nullptr;
    }
    const ToolHandler* CurrentMiningHandler() const {
        return _currentMiningHandler ? &*_currentMiningHandler : nullptr;
    }
    const PlayerToolControllerData& Data() const { return _data; }
    float TimeAfterAttack() const { return _timeAfterAttack; }

private:
    void StopCurrentTool();

    PlayerToolControllerData _data;
    sq::Ref<Player> _player;
    bool _alwaysAttackMiningObject = false;
    float _timeAfterAttack = 0;
    std::optional<ToolHandler> _currentToolHandler;
    std::optional<ToolHandler> _currentMiningHandler;
    std::vector<ToolHandler> _allToolHandlers;
    bool _canUseTools = true;
};

}  // namespace Game

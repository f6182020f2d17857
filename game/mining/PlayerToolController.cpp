/*
 * Decides in each update whether the diver swings, waits or returns to the default tool. DoUpdate
 * first runs down the pause, then TryUseToolForMining sets _alwaysAttackMiningObject, which blocks
 * further decisions while the swing plays. EndAttack or ForceStopAttack must clear that flag, or
 * no new swing starts.
 */
#include "game/mining/PlayerToolController.h"

#include "engine/core/Log.h"
#include "game/mining/MiningObjectChecker.h"
#include "game/player/Player.h"

namespace Game {

PlayerToolController::PlayerToolController(const PlayerToolControllerData& data, Player* player)
    : _data(data), _player(player) {
    // Only the pickaxe and the drill enter _allToolHandlers, which is why HideAllTools leaves the
    // default tool alone. A handler without a tool is logged and left out.
    for (const ToolHandler* handler : {&_data.PickaxeMiningToolHandler, &_data.DrillMiningToolHandler}) {
        if (!handler->Tool()) {
            sq::Debug::LogError("PlayerToolController: ToolHandler is null");
            continue;
        }
        handler->Init();
        _allToolHandlers.push_back(*handler);
    }
    HideAllTools();
    _currentToolHandler = _data.DefaultToolHandler;
}

void PlayerToolController::DoUpdate(float deltaTime) {
    // The frame that crosses the limit still returns. With a delay of 0.5 and frames of 0.25 the
    // timer reads 0.25, 0.5, 0.75, and the fourth frame may swing.
    if (_timeAfterAttack <= _data.DelayAfterAttack) {
        _timeAfterAttack += deltaTime;
        return;
    }
    if (!_canUseTools || _alwaysAttackMiningObject) return;
    if (TryUseToolForMining()) {
        // The handler is certain to be set here, since TryUseToolForMining answers false without
        // one.
        if (Player* player = _player.Get())
            player->StartAttackMiningObject(_currentMiningHandler->GetAnimName());
    } else {
        TryUseDefaultTool();
    }
}

void PlayerToolController::StartAttack() {
    if (_currentToolHandler) _currentToolHandler->Attack();
}

// Zeroing the timer starts the pause that DoUpdate counts.
void PlayerToolController::EndAttack() {
    _alwaysAttackMiningObject = false;
    _timeAfterAttack = 0;
    StopCurrentTool();
}

// Unlike EndAttack this leaves the timer as it is, so an interrupted swing adds no new pause.
void PlayerToolController::ForceStopAttack() {
    _alwaysAttackMiningObject = false;
    StopCurrentTool();
}

void PlayerToolController::Reset() {
    ForceStopAttack();
    _canUseTools = true;
}

void PlayerToolController::SetMiningTool(const ToolHandler* miningTool) {
    if (miningTool) {
        _currentMiningHandler = *miningTool;
    } else {
        _currentMiningHandler.reset();
    }
}

void PlayerToolController::SetCurrentToolHandler(const ToolHandler& toolHandler) {
    _currentToolHandler = toolHandler;
}

void PlayerToolController::HideAllTools() {
    for (const ToolHandler& handler : _allToolHandlers)
        handler.Hide();
}

bool PlayerToolController::TryUseToolForMining() {
    if (!IsMiningObjectNear() || !_currentMiningHandler) return false;
    _alwaysAttackMiningObject = true;
    // Tools are switched only when the instrument differs from the current one, so repeated swings
    // don't hide and show it again.
    if (_currentToolHandler != _currentMiningHandler) {
        HideAllTools();
        SetCurrentToolHandler(*_currentMiningHandler);
        _currentToolHandler->Show();
    }
    return true;
}

void PlayerToolController::TryUseDefaultTool() {
    if (_currentToolHandler == _data.DefaultToolHandler) return;
    HideAllTools();
    SetCurrentToolHandler(_data.DefaultToolHandler);
    _currentToolHandler->Show();
}

IMining* PlayerToolController::NearestMiningObject() const {
    MiningObjectChecker* checker = _data.CheckerMiningObject.Get();
    return checker ? checker->NearestMiningObject() : nullptr;
}

bool PlayerToolController::IsMiningObjectNear() const {
    return NearestMiningObject() != nullptr;
}

float PlayerToolController::GetDamage() const {
    return _currentMiningHandler ? _currentMiningHandler->GetDamage() : 0.0f;
}

void PlayerToolController::StopCurrentTool() {
    if (_currentToolHandler) _currentToolHandler->StopAttack();
}

}  // namespace Game

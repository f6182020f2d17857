#pragma once
// What the diver holds when not mining: a view and nothing else.
#include "game/mining/AbstractTool.h"

namespace Game {

class DefaultTool : public AbstractTool {
    SQ_COMPONENT(DefaultTool, "Game.Scripts.Mining.Tools.DefaultTool")
public:
    Game::ToolType ToolType() const override { return ToolType::Default; }
    void Init() override {}
    void Show(bool isActive) override { UpdateVisualTool(isActive); }
    void Attack() override {}
    void StopAttack() override {}
    void SetNewDamage(float) override {}
    float GetDamage() const override { return 0; }
};

}  // namespace Game

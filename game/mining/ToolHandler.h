#pragma once
// A tool slot set on the diver in the editor. Every operation does nothing (or answers 0)
// when the slot holds no tool. Two handlers are the same slot when they hold the same tool.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/mining/AbstractTool.h"

namespace Game {

struct ToolHandler {
    sq::Ref<AbstractTool> _tool;

    ToolHandler() = default;
    explicit ToolHandler(AbstractTool* tool) : _tool(tool) {}

    void Init() const;
    void Show() const;
    void Hide() const;
    void Attack() const;
    void StopAttack() const;
    void SetNewDamage(float newDamage) const;
    float GetDamage() const;
    // "" without a tool.
    const std::string& GetAnimName() const;
    sq::GameObject* View() const;
    sq::Vector3 GetDefaultScale() const;
    void UpdateView(bool isActive) const;
    AbstractTool* Tool() const { return _tool.Get(); }

    bool operator==(const ToolHandler& other) const { return _tool == other._tool; }

    void Visit(sq::FieldVisitor& v) { v("_tool", _tool); }
};

}  // namespace Game

#pragma once
// A tool the diver holds: its view in hand, the swing animation state it plays, and the
// operations the tool controller drives.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Game {

enum class ToolType : int32_t { Default = 0, ForMining = 1 };

class AbstractTool : public sq::Component {
    SQ_COMPONENT(AbstractTool, "Game.Scripts.Mining.Tools.AbstractTool")
public:
    virtual Game::ToolType ToolType() const = 0;
    virtual void Init() = 0;
    virtual void Show(bool isActive) = 0;
    // The dangerous part of a swing starts / the swing is over.
    virtual void Attack() = 0;
    virtual void StopAttack() = 0;
    virtual void SetNewDamage(float newDamage) = 0;
    virtual float GetDamage() const = 0;

    sq::GameObject* MainView() const { return _mainView.Get(); }
    const std::string& AnimName() const { return _animName; }
    // The tool's local scale as it was the first time this was asked.
    sq::Vector3 GetDefaultScale();
    // Shows or hides the view in hand, when there is one.
    void UpdateVisualTool(bool isActive);

    void VisitFields(sq::FieldVisitor& v) override;

protected:
    sq::Ref<sq::GameObject> _mainView;
    std::string _animName;
    std::optional<sq::Vector3> _defaultScale;
};

}  // namespace Game

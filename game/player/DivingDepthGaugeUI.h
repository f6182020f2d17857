#pragma once
// The floor label: _prefix followed by the depth gauge's floor, refreshed when it changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Game {

class DivingDepthGauge;

class DivingDepthGaugeUI : public sq::Component {
    SQ_COMPONENT(DivingDepthGaugeUI, "Game.Scripts.Player.DivingDepthGaugeUI")
public:
    // The gauge to show; without this call Start takes the current level's.
    void Init(DivingDepthGauge* depthGauge);

    void VisitFields(sq::FieldVisitor& v) override;
    void Start() override;

private:
    void UpdateText();

    std::string _prefix = "层: ";
    sq::Ref<sq::Text> _text;
    sq::Ref<DivingDepthGauge> _depthGauge;
    sq::ScopedConnection _floorChanged;
    bool _initialized = false;
};

}  // namespace Game

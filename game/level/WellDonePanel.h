#pragma once
// The panel shown when the lift brings the diver back to the island. Its button asks for an
// interstitial ad and hides the panel.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/player/DivingPanel.h"

namespace Game {

class WellDonePanel : public DivingPanel {
    SQ_COMPONENT(WellDonePanel, "Game.Scripts.Level.WellDonePanel")
public:
    // The panel's button.
    void Complete();

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;

private:
    // Authored as "_button"; without one the panel can only be hidden from code.
    sq::Ref<sq::Button> _button;
    sq::ScopedConnection _click;
};

}  // namespace Game

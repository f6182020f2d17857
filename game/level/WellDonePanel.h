#pragma once
// The panel shown when the lift brings the diver back to the island. Its button asks for an
// interstitial ad and hides the panel.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Game {

class WellDonePanel : public sq::Component {
    SQ_COMPONENT(WellDonePanel, "Game.Scripts.Level.WellDonePanel")
public:
    virtual void Show();
    void Hide();
    // The panel's button.
    void Complete();
};

}  // namespace Game

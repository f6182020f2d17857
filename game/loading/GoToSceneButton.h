#pragma once
// A scene button: a click starts a framework scene transition to `safeTarget`, or to the
// scene `target` names when that is empty; `resetGameMode` clears the screen suffix first.
#include <string>

#include "framework/ui/PointerClickBase.h"
#include "game/loading/Scenes.h"

namespace Game {

class GoToSceneButton : public ZUV::UI::PointerClickBase {
    SQ_COMPONENT(GoToSceneButton, "Game.GoToSceneButton")
public:
    std::string safeTarget;
    bool resetGameMode = false;
    Scenes target = Scenes::None;

    void Click(sq::PointerEventData& e) override;
    void VisitFields(sq::FieldVisitor& v) override;
    // The scene a click goes to.
    std::string TargetName() const;
};

}  // namespace Game

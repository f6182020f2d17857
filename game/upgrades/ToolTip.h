#pragma once
// A short message that rises and fades out over 1.5 s of real time (it also plays while the
// game is paused); the purchase windows use it to say that items are short.
//   _notEnoughItemsToBuy->Show();
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

class ToolTip : public sq::Component {
    SQ_COMPONENT(ToolTip, "Game.Scripts.Upgrades.ToolTip")
public:
    static constexpr float show_time = 1.5f;

    void Show(std::string_view text);
    // Restarts the animation from the start; nothing before the tooltip is created.
    void Show();
    // Transparent at once; a running animation stops.
    void Hide();

    void VisitFields(sq::FieldVisitor& v) override;
    // Takes the first text below it and its canvas group (added when missing), transparent.
    void Awake() override;

private:
    void Step(float f);
    void SetAlpha(float alpha);

    sq::Ref<sq::RectTransform> _root;
    float _distance = 220.0f;
    bool _animateMoveY = true;
    bool _animateFade = true;

    bool _isInit = false;
    sq::Ref<sq::Text> _myText;
    sq::Ref<sq::CanvasGroup> _cg;
};

}  // namespace Game

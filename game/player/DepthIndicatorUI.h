#pragma once
// The depth display group: fades in when a dive starts and out when it ends.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

class DepthIndicatorUI : public sq::Component {
    SQ_COMPONENT(DepthIndicatorUI, "Game.Scripts.Player.DepthIndicatorUI")
public:
    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void FadeTo(float alpha);

    float _visibilityTime = 1;
    sq::Ref<sq::CanvasGroup> _canvasGroup;
    sq::Tween _fade;
    sq::ScopedConnection _startDiving;
    sq::ScopedConnection _endDiving;
};

}  // namespace Game

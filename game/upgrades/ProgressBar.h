#pragma once
// A bar whose fill image shows a fraction; also a colour receiver for the warning pulse.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/upgrades/IUpdateColor.h"

namespace Game {

class ProgressBar : public sq::Component, public IUpdateColor {
    SQ_COMPONENT(ProgressBar, "Game.Scripts.Upgrades.ProgressBar")
public:
    // Fill fraction current / max (nothing for max <= 0).
    void UpdateProgressBar(float currentValue, float maxValue);
    // Without a fill image nothing happens.
    void UpdateProgressBar(float normalValue);
    // Activate or deactivate the bar, only when its state differs.
    void Show();
    void Hide();
    // Colours the fill image.
    void UpdateColor(sq::Color color) override;

    void VisitFields(sq::FieldVisitor& v) override { v("_fillImage", _fillImage); }

private:
    sq::Ref<sq::Image> _fillImage;
};

}  // namespace Game

#include "game/upgrades/ProgressBar.h"

#include "engine/core/GameObject.h"

namespace Game {

void ProgressBar::UpdateProgressBar(float currentValue, float maxValue) {
    // An empty maximum has no fraction; the bar keeps what it showed.
    if (maxValue <= 0) return;
    UpdateProgressBar(currentValue / maxValue);
}

void ProgressBar::UpdateProgressBar(float normalValue) {
    if (sq::Image* image = _fillImage.Get()) image->SetFillAmount(normalValue);
}

void ProgressBar::Show() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void ProgressBar::Hide() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void ProgressBar::UpdateColor(sq::Color color) {
    if (sq::Image* image = _fillImage.Get()) image->SetColor(color);
}

}  // namespace Game

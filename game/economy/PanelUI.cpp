/*
 * Switches a panel's game object on and off and writes its prefixed text and colour, doing nothing
 * to a text that is not set.
 */
#include "game/economy/PanelUI.h"

#include "engine/core/GameObject.h"

namespace Game {

void PanelUI::Show() {
    gameObject().SetActive(true);
}

void PanelUI::Hide() {
    gameObject().SetActive(false);
}

void PanelUI::SetText(std::string_view text) {
    if (sq::Text* t = _text.Get()) t->SetText(_textPrefix + std::string(text));
}

void PanelUI::SetTextColor(sq::Color color) {
    if (sq::Text* t = _text.Get()) t->SetColor(color);
}

}  // namespace Game

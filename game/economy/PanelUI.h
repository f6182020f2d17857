#pragma once
// A head-up display panel: a text with a fixed prefix ("x", "Money: "), shown and hidden.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace Game {

class PanelUI : public sq::Component {
    SQ_COMPONENT(PanelUI, "Game.Scripts.Economy.PanelUI")
public:
    void Show();
    void Hide();
    // Shows `_textPrefix` + text.
    void SetText(std::string_view text);
    void SetTextColor(sq::Color color);

    void VisitFields(sq::FieldVisitor& v) override {
        v("_text", _text);
        v("_textPrefix", _textPrefix);
    }

protected:
    sq::Ref<sq::Text> _text;
    std::string _textPrefix;
};

}  // namespace Game

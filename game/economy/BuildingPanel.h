#pragma once
// The price tag of a construction place: the kind's icon and the amount still to pay. Set on
// the place in the editor; it lives on a world-space canvas above the place.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game {

class BuildingPlace;

struct BuildingPanel {
    sq::Ref<sq::Text> _text;
    sq::Ref<sq::Image> _spriteRenderer;

    // Shows the place's kind and its amount left.
    void SetContent(BuildingPlace* buildingPlace);
    // The amount left, formatted ("1.2K" from 10 000 up).
    void UpdateCountText();

    void Visit(sq::FieldVisitor& v) {
        v("_text", _text);
        v("_spriteRenderer", _spriteRenderer);
    }

private:
    BuildingPlace* _buildingPlace = nullptr;  // the place owns the panel
};

}  // namespace Game

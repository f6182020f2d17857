#pragma once
// Tuning of the screen icons that fly to the head-up display, set in the editor on
// FlightItemsController. Distances are screen units.
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"

namespace Game {

struct UIFlightItemData {
    sq::Ref<sq::Template> SpriteDummyPrefab;  // a screen icon with an Image
    sq::Ref<sq::Transform> HolderInUI;        // on the screen canvas
    int32_t MaxNumberItem = 5;
    float MinScatterSprites = 100;
    float MaxScatterSprites = 200;
    float TimeScatterSprites = 1;
    float TimeFlightToHud = 1;

    void Visit(sq::FieldVisitor& v) {
        v("SpriteDummyPrefab", SpriteDummyPrefab);
        v("HolderInUI", HolderInUI);
        v("MaxNumberItem", MaxNumberItem);
        v("MinScatterSprites", MinScatterSprites);
        v("MaxScatterSprites", MaxScatterSprites);
        v("TimeScatterSprites", TimeScatterSprites);
        v("TimeFlightToHud", TimeFlightToHud);
    }
};

}  // namespace Game

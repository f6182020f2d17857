#pragma once
// One item kind. Every resource and price of the game is made of item kinds: the carried mined
// resource ("MiningItem") and the money it is exchanged for are both ItemAssets. All kinds are
// data assets under the resource folder "ItemAssets"; `Id` is the key of all counts.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/resources/ResourceRefs.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/Template.h"

namespace Game {

class ItemAsset : public sq::ScriptableObject {
    SQ_ASSET(ItemAsset, "Game.Scripts.Economy.ItemAsset")
public:
    std::string Id;
    // Icon of panels, counters and price cells.
    sq::SpriteRef Sprite;
    // The flying view used by the flight effects; may be none (then nothing flies).
    sq::Ref<sq::Template> FlightPrefab;

    void VisitFields(sq::FieldVisitor& v) override {
        v("Id", Id);
        v("Sprite", Sprite);
        v("FlightPrefab", FlightPrefab);
    }
};

}  // namespace Game

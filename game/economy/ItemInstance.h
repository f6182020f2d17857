#pragma once
// An amount of one item kind: a price, a reward, a payout. Authored wherever a price is set:
//   "Cost": {"ItemAsset": "ItemAssets/Money", "Count": 250}
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/economy/ItemAsset.h"

namespace Game {

struct ItemInstance {
    // Inside the record the member hides the type; name the type as Game::ItemAsset.
    sq::Ref<Game::ItemAsset> ItemAsset;
    double Count = 0.0;

    ItemInstance() = default;
    ItemInstance(Game::ItemAsset* asset, double count) : ItemAsset(asset), Count(count) {}

    // The kind's id, or "" when the kind is none.
    const std::string& Id() const;
    // "{count} {id}", the count in its default text form: "12 MiningItem".
    std::string ToString() const;

    // A negative amount in content (a floor costing -40 would pay out) is an error naming
    // the file and the field, and reads as 0.
    void Visit(sq::FieldVisitor& v);
};

}  // namespace Game

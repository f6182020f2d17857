#pragma once
// One level (island) of the game as authored in the level database: its id, its price, the
// playing-area and island templates and the condition that shows its purchase point.
#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "game/economy/ItemInstance.h"
#include "game/progression/ConditionData.h"

namespace Game {

struct LevelData {
    // The key of the level's saved LevelState.
    std::string Id;
    // Price of buying this level from the one before it.
    ItemInstance Cost;
    // The playing area; its root must carry a LevelContainer.
    sq::Ref<sq::Template> PrefabLevel;
    // The island scenery; may be none (logged when the island is created).
    sq::Ref<sq::Template> IslandPrefab;
    // Ready before the purchase point of this level shows; none counts as ready.
    std::unique_ptr<Conditions::ConditionData> UnlockConditionData;

    void Visit(sq::FieldVisitor& v);
};

}  // namespace Game

#pragma once
// The level's tutorial targets, authored on its container: the two mining objects that
// end-of-mining steps refer to.
//   "_tutorialData": {"FirstMiningObject": {"$ref": "mine4"}}
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialTypes.h"

namespace Game {
class TestMiningObject;
}

namespace Tutorial {

struct LevelTutorialData {
    sq::Ref<Game::TestMiningObject> FirstMiningObject;
    sq::Ref<Game::TestMiningObject> SecondMiningObject;

    // The object of that type; none (with an error line) when missing, None included.
    Game::TestMiningObject* GetMiningObject(TutorialMiningType type) const;

    void Visit(sq::FieldVisitor& v);
};

}  // namespace Tutorial

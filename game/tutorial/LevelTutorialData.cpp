/*
 * Turns a mining type into one of two authored references and logs an error when that gives no
 * object.
 */
#include "game/tutorial/LevelTutorialData.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/mining/TestMiningObject.h"

namespace Tutorial {

void LevelTutorialData::Visit(sq::FieldVisitor& v) {
    v("FirstMiningObject", FirstMiningObject);
    v("SecondMiningObject", SecondMiningObject);
}

Game::TestMiningObject* LevelTutorialData::GetMiningObject(TutorialMiningType type) const {
    Game::TestMiningObject* mine = nullptr;
    switch (type) {
        case TutorialMiningType::None:
            break;
        case TutorialMiningType::First:
            mine = FirstMiningObject.Get();
            break;
        case TutorialMiningType::Second:
            mine = SecondMiningObject.Get();
            break;
        // An unlisted value throws, whereas an empty reference is only logged and returned as
        // null.
        default:
            throw std::out_of_range("LevelTutorialData: type " + ToString(type));
    }
    // None leaves the pointer null too, so it is logged like an unassigned slot; callers must
    // accept null.
    if (!mine)
        sq::Debug::LogError("mine is null for type = " + ToString(type) +
                            ". Although there is tutorial step");
    return mine;
}

}  // namespace Tutorial

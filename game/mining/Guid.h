#pragma once
// The stable id of a scene object across runs: the key of a mining object's saved damage.
// Content sets `Id` to a GUID in its 36-character form, lower-case hex in groups 8-4-4-4-12.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Game {

class Guid : public sq::Component {
    SQ_COMPONENT(Guid, "Game.Scripts.Utils.Guid")
public:
    std::string Id;

    // A fresh random id in the saved form, for content tools.
    static std::string NewId();

    void VisitFields(sq::FieldVisitor& v) override { v("Id", Id); }
};

}  // namespace Game

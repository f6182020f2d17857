#pragma once
// A host on which gameplay objects that are not components start timed routines. The first
// use creates it in the active scene, so it dies with that scene.
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace GeneralPackage {

class CoroutineController : public Singleton<CoroutineController> {
    SQ_COMPONENT(CoroutineController, "GeneralPackage.Scripts.Controllers.CoroutineController")
public:
    sq::RoutineHandle StartChildCoroutine(sq::Coroutine routine) {
        return sq::Routines::Start(this, std::move(routine));
    }
};

}  // namespace GeneralPackage

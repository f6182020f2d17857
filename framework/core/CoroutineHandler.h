#pragma once
// The hosts of framework routines: the persistent agent, whose routines survive scene
// changes, and a scene-bound host (object "CoroutineOnScene" with a ForThisScene component in
// the current scene), whose routines end when that scene is unloaded.
//   CoroutineHandler::Start(FadeIn());                                  // persistent
//   CoroutineHandler::Start(WaitRealtime(0.5f), [] { ... }, true);      // bound to this scene
// Handles are none ({}) when nothing was started. Main thread only.
#include <memory>

#include "engine/core/Routine.h"
#include "framework/core/AgentObject.h"
#include "framework/core/Delegate.h"
#include "framework/core/Wait.h"

namespace ZUV::Utility {

class ForThisScene : public sq::Component {
    SQ_COMPONENT(ForThisScene, "ZUV.Utility.CoroutineHandler.ForThisScene")
};

class CoroutineHandler : public AgentObject<CoroutineHandler> {
    SQ_COMPONENT(CoroutineHandler, "ZUV.Utility.CoroutineHandler")
public:
    static constexpr std::string_view scene_host_name = "CoroutineOnScene";

    static sq::RoutineHandle Start(sq::Coroutine routine, bool bindOnScene = false);
    // Restartable: the factory makes the routine again on sq::Routines::Restart.
    static sq::RoutineHandle Start(RoutineFactory routine, bool bindOnScene = false);
    static sq::RoutineHandle Start(std::shared_ptr<Wait> wait, bool bindOnScene = false);
    static sq::RoutineHandle Start(Instruction instruction, Action callback, bool bindOnScene = false,
                                   bool repeating = false);
    static sq::RoutineHandle StartOnScene(sq::Coroutine routine) { return Start(std::move(routine), true); }
    // A Wait routine, not started.
    static std::shared_ptr<Wait> InstructionCallback(Instruction instruction, Action callback,
                                                     bool repeating);

    static void Stop(sq::RoutineHandle handle);
    static void StopAllOnScene();

    // The scene-bound host, or none.
    static ForThisScene* SceneHost() { return scene_host_.Get(); }
    // The host a start uses: the agent, or the scene-bound host (made in the active scene when missing).
    static sq::Component* Host(bool bindOnScene);

private:
    static inline sq::Ref<ForThisScene> scene_host_;
};

}  // namespace ZUV::Utility

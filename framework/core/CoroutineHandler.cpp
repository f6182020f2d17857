/*
 * Starts routines on one of two host components, chosen by bindOnScene. The Start overloads get
 * their host from Host(), which creates it on demand; the instruction form first packs its
 * arguments into a Wait and passes that on.
 */
#include "framework/core/CoroutineHandler.h"

namespace ZUV::Utility {

sq::Component* CoroutineHandler::Host(bool bindOnScene) {
    if (!bindOnScene) return CheckAgent();
    ForThisScene* host = scene_host_.Get();
    // A host marked for destruction can still be reached through the ref, so it is replaced as
    // well, before a new routine is tied to it.
    if (!host || host->markedForDestroy()) {
        host = sq::GameObject::Create(scene_host_name)->AddComponent<ForThisScene>();
        scene_host_ = host;
    }
    return host;
}

sq::RoutineHandle CoroutineHandler::Start(sq::Coroutine routine, bool bindOnScene) {
    return sq::Routines::Start(Host(bindOnScene), std::move(routine));
}

sq::RoutineHandle CoroutineHandler::Start(RoutineFactory routine, bool bindOnScene) {
    return sq::Routines::Start(Host(bindOnScene), std::move(routine));
}

sq::RoutineHandle CoroutineHandler::Start(std::shared_ptr<Wait> wait, bool bindOnScene) {
    if (!wait) return {};
    // The factory captures the shared Wait, which keeps it alive, and a restart runs the same
    // object again.
    return sq::Routines::Start(Host(bindOnScene), RoutineFactory([wait] { return Wait::Run(wait); }));
}

sq::RoutineHandle CoroutineHandler::Start(Instruction instruction, Action callback, bool bindOnScene,
                                          bool repeating) {
    return Start(InstructionCallback(std::move(instruction), std::move(callback), repeating), bindOnScene);
}

std::shared_ptr<Wait> CoroutineHandler::InstructionCallback(Instruction instruction, Action callback,
                                                            bool repeating) {
    return std::make_shared<Wait>(std::move(instruction), std::move(callback), repeating);
}

void CoroutineHandler::Stop(sq::RoutineHandle handle) {
    // One table serves both hosts, so stopping by handle covers either.
    sq::Routines::Stop(handle);
}

void CoroutineHandler::StopAllOnScene() {
    // Creates no host just to stop it, and leaves routines on the persistent agent running.
    if (ForThisScene* host = scene_host_.Get()) sq::Routines::StopAll(host);
}

}  // namespace ZUV::Utility

#pragma once
// Calls run at the next frame tick, in the order they were queued. Add, AddOneTimeCall and
// Contains may be called from any thread: SDK callbacks hand their work to the main thread
// this way. One mutex guards the queue; the frame tick tests an atomic flag first, so a frame
// with nothing queued costs one load and allocates nothing. Calls queued while the queue
// runs wait for the next frame.
//   NextFrameCall::Add([this, ref = sq::Ref(this)] { if (ref) OnRewarded(); });
//   PlayerPrefs::SetInt(key, v); NextFrameCall::SavePrefs();   // one flush per frame
#include <cstddef>

#include "framework/core/AgentObject.h"
#include "framework/core/Delegate.h"

namespace ZUV::Utility {

class NextFrameCall : public AgentObject<NextFrameCall> {
    SQ_COMPONENT(NextFrameCall, "ZUV.Utility.NextFrameCall")
public:
    static constexpr size_t initial_capacity = 8;

    static void Add(Action action);
    // Queues it unless an equal call is already queued.
    static void AddOneTimeCall(Action action);
    static bool Contains(const Action& action);
    // Queues one flush of the preference store (PlayerPrefs::Save) for the next frame.
    static void SavePrefs();

    // Runs what was queued before this call (the agent's Update does it every frame).
    static void RunPending();
    static bool pending();
    static size_t QueuedCount();
    // Drops every queued call (tests, shutdown).
    static void Clear();

    void Update() override { RunPending(); }

protected:
    void AgentAwake() override;
    void AgentOnDestroy() override;
};

}  // namespace ZUV::Utility

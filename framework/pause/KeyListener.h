#pragma once
// Key presses for the framework (Escape, the device's back key): listeners hear each
// watched key that went down this frame, in the order of keys_to_check. Ignored while a
// scene transition runs. The agent ticks only while somebody listens.
//   KeyListener::AddKey(sq::KeyCode::Escape, Delegate<void(sq::KeyCode)>(this, &Panel::OnKey));
#include <functional>
#include <vector>

#include "engine/input/KeyCode.h"
#include "framework/core/AgentObject.h"
#include "framework/core/SafeEvent.h"

namespace ZUV::Pause {

class KeyListener : public AgentObject<KeyListener> {
    SQ_COMPONENT(KeyListener, "ZUV.KeyListener")
public:
    using Listener = Utility::Delegate<void(sq::KeyCode)>;

    Utility::SafeEvent<void(sq::KeyCode)> on_key_pressed;
    std::vector<sq::KeyCode> keys_to_check = {sq::KeyCode::Escape};

    static void AddOnKeyPressed(Listener listener);
    static void RemoveOnKeyPressed(const Listener& listener);
    static void AddKey(sq::KeyCode key, Listener on_pressed = nullptr);
    static void RemoveKey(sq::KeyCode key);
    // Whether a scene transition runs: the scene loader's, unless a test installs its own
    // (none restores the loader's).
    static void SetTransitionCheck(std::function<bool()> inTransition);

    void Update() override;

protected:
    void AgentAwake() override;

private:
    void Wake();
};

}  // namespace ZUV::Pause

#pragma once
// The operating system's application events as framework events: pause/resume, focus and
// quit. Listeners that throw are reported and removed. On quit the preference store is
// flushed after the listeners ran.
//   ApplicationEventAgent::OnPause().Add(Delegate<void(bool)>(this, &Foo::OnAppPause));
#include "framework/core/AgentObject.h"
#include "framework/core/SafeEvent.h"

namespace ZUV::Pause {

class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
    SQ_COMPONENT(ApplicationEventAgent, "ZUV.ApplicationEventAgent")
public:
    Utility::SafeEvent<void(bool)> applicationPause;
    Utility::SafeEvent<void(bool)> applicationFocus;
    Utility::SafeEvent<void()> applicationQuit;

    // Adding creates the agent.
    static void AddOnPause(Utility::Delegate<void(bool)> listener);
    static void RemoveOnPause(const Utility::Delegate<void(bool)>& listener);
    static void AddOnFocus(Utility::Delegate<void(bool)> listener);
    static void RemoveOnFocus(const Utility::Delegate<void(bool)>& listener);
    static void AddOnQuit(Utility::Action listener);
    static void RemoveOnQuit(const Utility::Action& listener);

    void OnApplicationPause(bool paused) override { applicationPause.Invoke(paused); }
    void OnApplicationFocus(bool focused) override { applicationFocus.Invoke(focused); }
    void OnApplicationQuit() override;
};

}  // namespace ZUV::Pause

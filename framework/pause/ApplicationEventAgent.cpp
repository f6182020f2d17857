/*
 * Static add and remove calls forward to the three events of the single agent, and the engine's
 * callbacks invoke them. Adding goes through CheckAgent, while removing uses Instance and does
 * nothing when that returns null, so clean-up code may call it without an agent.
 */
#include "framework/pause/ApplicationEventAgent.h"

#include "engine/prefs/PlayerPrefs.h"

namespace ZUV::Pause {

void ApplicationEventAgent::AddOnPause(Utility::Delegate<void(bool)> listener) {
    if (auto* a = CheckAgent()) a->applicationPause.Add(std::move(listener));
}
void ApplicationEventAgent::RemoveOnPause(const Utility::Delegate<void(bool)>& listener) {
    if (auto* a = Instance()) a->applicationPause.Remove(listener);
}
void ApplicationEventAgent::AddOnFocus(Utility::Delegate<void(bool)> listener) {
    if (auto* a = CheckAgent()) a->applicationFocus.Add(std::move(listener));
}
void ApplicationEventAgent::RemoveOnFocus(const Utility::Delegate<void(bool)>& listener) {
    if (auto* a = Instance()) a->applicationFocus.Remove(listener);
}
void ApplicationEventAgent::AddOnQuit(Utility::Action listener) {
    if (auto* a = CheckAgent()) a->applicationQuit.Add(std::move(listener));
}
void ApplicationEventAgent::RemoveOnQuit(const Utility::Action& listener) {
    if (auto* a = Instance()) a->applicationQuit.Remove(listener);
}

void ApplicationEventAgent::OnApplicationQuit() {
    applicationQuit.Invoke();
    // Saving comes last so that preferences written by a quit listener are stored too.
    sq::PlayerPrefs::Save();
}

}  // namespace ZUV::Pause

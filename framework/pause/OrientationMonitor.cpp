/*
 * Compares the screen's orientation each frame with the last one seen and raises a shared event
 * when landscape flips. Adding a listener enables the agent, and removing the last one disables it
 * again.
 */
#include "framework/pause/OrientationMonitor.h"

#include "engine/core/Screen.h"

namespace ZUV::Pause {

// The event is static rather than a field of the agent, so listeners can be removed even when no
// agent exists.
Utility::SafeEvent<void()>& OrientationMonitor::changed() {
    static Utility::SafeEvent<void()> event;
    return event;
}

void OrientationMonitor::AgentAwake() {
    // Takes the current state as the baseline, so the first Update reports only a real turn.
    landscape = CheckLandscapeOrientation();
}

bool OrientationMonitor::CheckLandscapeOrientation() {
    auto o = sq::Screen::orientation();
    return o == sq::ScreenOrientation::LandscapeLeft || o == sq::ScreenOrientation::LandscapeRight;
}

void OrientationMonitor::SetAutorotation(bool portrait, bool landscapeAllowed) {
    rotatePortrait_ = portrait;
    rotateLandscape_ = landscapeAllowed;
}

void OrientationMonitor::AddOnOrientationChanged(Utility::Action listener) {
    if (!rotatePortrait_ || !rotateLandscape_) return;
    OrientationMonitor* m = CheckAgent();
    if (!m) return;
    m->SetEnabled(true);
    changed().Add(std::move(listener));
}

void OrientationMonitor::RemoveOnOrientationChanged(const Utility::Action& listener) {
    changed().Remove(listener);
    if (OrientationMonitor* m = Instance(); m && !changed()) m->SetEnabled(false);
}

bool OrientationMonitor::IsLandscape() {
    OrientationMonitor* m = CheckAgent();
    return m ? m->landscape : CheckLandscapeOrientation();
}

void OrientationMonitor::Update() {
    if (!changed()) return;
    if (CheckLandscapeOrientation() == landscape) return;
    // Flipped before the event, so a listener that calls IsLandscape gets the new state.
    landscape = !landscape;
    changed().Invoke();
}

}  // namespace ZUV::Pause

/*
 * Ties a dialog to the pause state. User input, such as Escape or a tap on the blocker, only
 * changes PauseManager; its OnPause event then comes back to the panel and shows or hides it.
 * ShowPannel also switches the display's sleep time-out, and Start and OnEnable bring the panel in
 * line with the current state without a tween.
 */
#include "framework/pause/PausePanel.h"

#include "engine/core/FieldVisitor.h"
#include "framework/ads/AdsInterop.h"
#include "framework/pause/KeyListener.h"
#include "framework/pause/PauseManager.h"
#include "platform/DisplaySleep.h"

namespace ZUV::Pause {
namespace {

struct SleepPlatform {
    std::function<int()> get = [] { return sq::platform::DisplaySleep::SleepTimeout(); };
    std::function<void(int)> set = [](int t) { sq::platform::DisplaySleep::SetSleepTimeout(t); };
    int value = DisplaySleep::system_setting;
};
SleepPlatform& Sleep() {
    static SleepPlatform s;
    return s;
}

using PauseListener = Utility::Delegate<void(bool)>;
using KeyListenerFn = Utility::Delegate<void(sq::KeyCode)>;

}  // namespace

int DisplaySleep::sleepTimeout() {
    // Without a platform getter, the last value set is the answer.
    return Sleep().get ? Sleep().get() : Sleep().value;
}
void DisplaySleep::SetSleepTimeout(int timeout) {
    Sleep().value = timeout;
    if (Sleep().set) Sleep().set(timeout);
}
void DisplaySleep::SetPlatform(std::function<int()> get, std::function<void(int)> set) {
    Sleep().get = std::move(get);
    Sleep().set = std::move(set);
}

void PausePanel::Start() {
    ShowPannel(PauseManager::IsPaused(), false);
}

void PausePanel::OnEnable() {
    DialoguePanel::OnEnable();
    // The first enabling comes before Start, which shows the right state itself; only later ones
    // need it here.
    if (started()) ShowPannel(PauseManager::IsPaused(), false);
    PauseManager::OnPause().Add(PauseListener(this, &PausePanel::OnPause));
    if (show_on_esc) KeyListener::AddKey(sq::KeyCode::Escape, KeyListenerFn(this, &PausePanel::OnEscape));
}

void PausePanel::OnDisable() {
    DialoguePanel::OnDisable();
    // The listener goes before the resume below, so the panel is not told to play its hide
    // animation while it is being disabled.
    PauseManager::OnPause().Remove(PauseListener(this, &PausePanel::OnPause));
    if (PauseManager::IsPaused()) PauseManager::SetPause(false);
    if (show_on_esc) KeyListener::RemoveOnKeyPressed(KeyListenerFn(this, &PausePanel::OnEscape));
}

void PausePanel::OnEscape(sq::KeyCode key) {
    // The listener hears every key that KeyListener watches, hence the test.
    if (key == sq::KeyCode::Escape) PauseManager::TogglePause();
}

void PausePanel::OnPause(bool pause) {
    if (ADS::Core::AdsInterop::isFullscreenAdVisible()) return;
    ShowPannel(pause, true);
}

void PausePanel::ShowPannel(bool param, bool use_tween) {
    DialoguePanel::ShowPannel(param, use_tween);
    // -10 means not read yet. The time-out is read once, before the first change below; read
    // later, it could be never_sleep from the panel itself and the old value would be lost.
    if (defaultSleepTimeout == -10) defaultSleepTimeout = DisplaySleep::sleepTimeout();
    if (defaultSleepTimeout != DisplaySleep::never_sleep)
        DisplaySleep::SetSleepTimeout(param ? DisplaySleep::never_sleep : defaultSleepTimeout);
}

void PausePanel::OnBlockerClick() {
    PauseManager::SetPause(false);
}

void PausePanel::OnApplicationPause(bool paused) {
    // Only the way into the background is handled. It counts as a manual pause, so the game stays
    // paused on return until the player resumes it.
    if (paused && !ignore_application_pause) PauseManager::SetPause(true);
}

void PausePanel::VisitFields(sq::FieldVisitor& v) {
    DialoguePanel::VisitFields(v);
    v("show_on_esc", show_on_esc);
    v("ignore_application_pause", ignore_application_pause);
}

}  // namespace ZUV::Pause

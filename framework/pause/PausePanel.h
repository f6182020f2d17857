#pragma once
// The pause panel: a dialog that shows while the game is paused and hides when it resumes.
// Escape (the back key) toggles the pause while it is enabled; tapping behind the panel
// resumes. While shown, the display does not go to sleep. Disabling it resumes the game.
#include <functional>

#include "engine/input/KeyCode.h"
#include "framework/ui/DialoguePanel.h"

namespace ZUV::Pause {

// The display's sleep time-out as the pause panel sees it (seconds; never_sleep = -1): the
// platform's, unless a test installs its own.
class DisplaySleep {
public:
    static constexpr int never_sleep = -1;
    static constexpr int system_setting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    static void SetPlatform(std::function<int()> get, std::function<void(int)> set);
};

class PausePanel : public UI::DialoguePanel {
    SQ_COMPONENT(PausePanel, "ZUV.PausePanel")
public:
    bool show_on_esc = true;
    bool ignore_application_pause = true;
    int defaultSleepTimeout = -10;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnPause(bool pause);
    void ShowPannel(bool param, bool use_tween) override;
    void OnBlockerClick() override;
    void IgnoreApplicationPause(bool param) { ignore_application_pause = param; }
    void OnEscape(sq::KeyCode key);

    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace ZUV::Pause

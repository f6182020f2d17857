#pragma once
// The display's sleep time-out. Never-sleep keeps the desktop's screen saver off (SDL's
// switch) while it is set; any other value hands the display back to the system.
namespace sq::platform {

class DisplaySleep {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int SleepTimeout();
    // Seconds, or one of the two values above.
    static void SetSleepTimeout(int seconds);
    static bool KeepsAwake() { return SleepTimeout() == NeverSleep; }
};

}  // namespace sq::platform

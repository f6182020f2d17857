#include "platform/DisplaySleep.h"

#include <SDL.h>

namespace sq::platform {

namespace {
int g_timeout = DisplaySleep::SystemSetting;
}

int DisplaySleep::SleepTimeout() {
    return g_timeout;
}

void DisplaySleep::SetSleepTimeout(int seconds) {
    g_timeout = seconds;
    // Without a video subsystem (headless) both calls do nothing.
    if (seconds == NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace sq::platform

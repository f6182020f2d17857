#pragma once
// Switchable device vibration through the native plug-in, on Android only. The player's
// choice is saved under "vibroEnabled" (default on); a missing or failing plug-in is reported
// once and silences vibration for the rest of the run.
//   Vibration::Vibrate(20);
//   Vibration::SetEnabled(false, true);    // saved
// Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/core/SafeEvent.h"
#include "platform/DevicePlatform.h"
#include "platform/VibrationDevice.h"

namespace ZUV {

class Vibration {
public:
    static constexpr std::string_view native_android_class_name = "com.zizadarizo.nativevibration.Vibration";
    static constexpr std::string_view settings_enabled = "vibroEnabled";
    static constexpr int32_t code_invalid = -5, code_unknown = -1, code_disabled = 0, code_enabled = 1;

    // Told every change of the switch.
    static Utility::SafeEvent<void(bool)>& OnVibroEnabled();

    static void SetEnabled(bool enabled, bool save_settings = false);
    static bool IsEnabled();
    static void Vibrate(int64_t milliseconds);
    static void VibratePattern(const std::vector<int64_t>& pattern);
    static void Cancel();
    static bool IsAllowPlatform(sq::platform::DevicePlatform platform);

    static int32_t valid_state();
    // Back to the start of a run: state unknown, no class handle (tests; Engine::Reset).
    static void Reset();

private:
    static void CallNative(std::string_view method, const std::vector<int64_t>& args);
};

}  // namespace ZUV

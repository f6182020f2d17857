/*
 * Turns vibration requests into static calls on a native Android class, gated by one cached state.
 * Vibrate, VibratePattern and Cancel go through CallNative, which checks the platform, loads the
 * saved switch if it is still unknown and looks the class up once. SetEnabled moves the same state
 * and tells the listeners, while a failed native call parks it at code_invalid until Reset.
 */
#include "framework/audio/Vibration.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/CatchedException.h"
#include "framework/core/NextFrameCall.h"

namespace ZUV {
namespace {

struct State {
    int32_t valid_state = Vibration::code_unknown;
    std::optional<sq::platform::VibrationDevice::NativeClass> native_android_class;
    sq::Connection resetHook;
};

State& S() {
    static State s;
    // Connects again whenever the connection is gone, so a later engine reset still returns the
    // state to unknown.
    if (!s.resetHook.Connected()) s.resetHook = sq::Engine::OnReset([] { Vibration::Reset(); });
    return s;
}

void ReadStateIfUnknown() {
    State& s = S();
    // Only code_unknown triggers a read, so code_invalid is never overwritten from the prefs. A
    // saved 1 or a missing key gives code_enabled, any other number code_disabled.
    if (s.valid_state == Vibration::code_unknown)
        s.valid_state = sq::PlayerPrefs::GetInt(Vibration::settings_enabled, 1) == 1
                            ? Vibration::code_enabled
                            : Vibration::code_disabled;
}

}  // namespace

Utility::SafeEvent<void(bool)>& Vibration::OnVibroEnabled() {
    static Utility::SafeEvent<void(bool)> e;
    return e;
}

void Vibration::SetEnabled(bool enabled, bool save_settings) {
    State& s = S();
    if (save_settings) {
        sq::PlayerPrefs::SetInt(settings_enabled, enabled ? 1 : 0);
        Utility::NextFrameCall::SavePrefs();
    }
    // code_invalid outlasts the switch: after a native failure SetEnabled(true) still notifies the
    // listeners, but IsEnabled() stays false.
    if (s.valid_state != code_invalid) s.valid_state = enabled ? code_enabled : code_disabled;
    for (auto& listener : OnVibroEnabled().CopyToList()) {
        try {
            listener(enabled);
        } catch (...) {
            Utility::CatchedException::Log("Vibration", std::current_exception());
        }
    }
}

bool Vibration::IsEnabled() {
    ReadStateIfUnknown();
    return S().valid_state == code_enabled;
}

void Vibration::Vibrate(int64_t milliseconds) {
    CallNative("Vibrate", {milliseconds});
}

void Vibration::VibratePattern(const std::vector<int64_t>& pattern) {
    CallNative("VibratePattern", pattern);
}

void Vibration::Cancel() {
    CallNative("Stop", {});
}

bool Vibration::IsAllowPlatform(sq::platform::DevicePlatform platform) {
    return platform == sq::platform::DevicePlatform::Android;
}

int32_t Vibration::valid_state() {
    return S().valid_state;
}

void Vibration::Reset() {
    State& s = S();
    s.valid_state = code_unknown;
    s.native_android_class.reset();
}

void Vibration::CallNative(std::string_view method, const std::vector<int64_t>& args) {
    using sq::platform::VibrationDevice;
    if (!IsAllowPlatform(sq::platform::Device::Platform())) return;
    ReadStateIfUnknown();
    State& s = S();
    if (s.valid_state != code_enabled) return;
    try {
        if (!s.native_android_class) {
            s.native_android_class = VibrationDevice::FindClass(native_android_class_name);
            if (!s.native_android_class) throw std::runtime_error("ClassNotFoundException");
        }
        VibrationDevice::CallStatic(*s.native_android_class, method, args);
    } catch (...) {
        // From here on CallNative stops at its code_enabled test, so the failure is not logged
        // again on each call.
        s.valid_state = code_invalid;
        Utility::CatchedException::Log(
            "Vibration: " + std::string(native_android_class_name) + " class not found!\n",
            std::current_exception());
    }
}

}  // namespace ZUV

#pragma once
// The device side of vibration: the native vibration plug-in an Android build carries. It
// answers its class name with a class handle; its static methods rumble the first SDL haptic
// device when one is attached (silence otherwise, as on a desktop) and are always recorded.
// Tests remove the plug-in to see a device without it.
//   if (auto cls = VibrationDevice::FindClass(name)) VibrationDevice::CallStatic(*cls, "Vibrate", {20});
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sq::platform {

class VibrationDevice {
public:
    // The class the plug-in registers.
    static constexpr std::string_view plugin_class_name = "com.zizadarizo.nativevibration.Vibration";

    struct NativeClass {
        std::string name;
    };
    struct Call {
        std::string method;
        std::vector<int64_t> args;
    };

    // Installed unless a test removes it.
    static void SetPluginInstalled(bool installed);

    // The class handle, or none when no such class is installed.
    static std::optional<NativeClass> FindClass(std::string_view name);
    // Throws std::runtime_error for a method the class does not have.
    static void CallStatic(const NativeClass& cls, std::string_view method, const std::vector<int64_t>& args);

    // What the plug-in was asked to do, in order (tests).
    static const std::vector<Call>& Calls();
    // The plug-in installed, no calls; the haptic device closed.
    static void Reset();
};

}  // namespace sq::platform

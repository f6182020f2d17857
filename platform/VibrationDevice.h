#pragma once
// The device side of vibration: which operating system the game runs on and the native
// vibration plug-in it may carry. On the desktop the game runs as "Desktop" and vibration is
// silent; tests (and a device build) switch the stand-in to Android, with or without the
// plug-in. The plug-in answers its class name with a class handle; its static methods play on
// the first SDL haptic device when one is attached, and are always recorded.
//   VibrationDevice::SetRunningPlatform(RuntimePlatform::Android);
//   if (auto cls = VibrationDevice::FindClass(name)) VibrationDevice::CallStatic(*cls, "Vibrate", {20});
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class RuntimePlatform { Desktop = 0, Android = 1, IPhone = 2 };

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

    static RuntimePlatform RunningPlatform();
    static void SetRunningPlatform(RuntimePlatform platform);
    static void SetPluginInstalled(bool installed);

    // The class handle, or none when no such class is installed.
    static std::optional<NativeClass> FindClass(std::string_view name);
    // Throws std::runtime_error for a method the class does not have.
    static void CallStatic(const NativeClass& cls, std::string_view method, const std::vector<int64_t>& args);

    // What the plug-in was asked to do, in order (tests).
    static const std::vector<Call>& Calls();
    // Desktop, no plug-in, no calls; the haptic device closed.
    static void Reset();
};

}  // namespace Platform

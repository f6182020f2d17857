#pragma once
// The framework's log channels. Every framework message goes through one, tagged
// "ZUV <channel> ► ". Info lines (Log) are written only while the channel is enabled;
// warnings, errors and exceptions always are.
//   ZUVDebugExtensions::Log(ZUVDebug::Audio, "Play " + name);
//   ZUVDebugExtensions::Exception(ZUVDebug::ADS, "Show rewarded", e);
// Overrides (SetEnabled, the hidden menu's "Debug ZUV" toggle) start unset, so each channel
// follows its default: Audio and SceneLoader their settings switches, Analytics off, the
// others on exactly in a development build. Warning, Error and Exception may be called from
// any thread; Log and IsEnabled read the settings, so they belong to the main thread.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/TypeInfo.h"

namespace sq {
class Toggle;
class Transform;
}  // namespace sq

namespace ZUV {

enum class ZUVDebug : int32_t {
    Game = 0,
    ADS = 1,
    Audio = 2,
    Analytics = 3,
    AssetBundles = 4,
    // 5 belongs to no channel.
    SceneLoader = 6,
    Localization = 7,
};

class ZUVDebugExtensions {
public:
    // Channel table size: one entry per enum value, the unused 5 included.
    static constexpr int kChannelCount = 8;
    // Override bytes.
    static constexpr uint8_t kNotSet = 0, kForcedOn = 1, kForcedOff = 2;
    static constexpr std::string_view debug_toggle_label = "Debug ZUV";

    static void Log(ZUVDebug channel, std::string_view message);
    // Tag, then the type name of `target`, then the message, with no separator.
    template <class T>
    static void Log(ZUVDebug channel, const T& target, std::string_view message) {
        if (IsEnabled(channel)) WriteLog(GetTag(channel) + TypeNameOf(target) + std::string(message));
    }
    static void Warning(ZUVDebug channel, std::string_view message);
    static void Error(ZUVDebug channel, std::string_view message);
    // A CatchedException with prefix tag + message around `e`, to the exception log.
    static void Exception(ZUVDebug channel, std::string_view message, const std::exception& e);
    static void Exception(ZUVDebug channel, std::string_view message, std::exception_ptr e);

    static bool IsEnabled(ZUVDebug channel);
    static void SetEnabled(ZUVDebug channel, bool on);
    static uint8_t GetOverride(ZUVDebug channel);
    // Every override back to unset (tests; the hidden-menu toggle switched off).
    static void ClearOverrides();

    // "ZUV " + channel name + " ► ".
    static std::string GetTag(ZUVDebug channel);
    // The authoring-tool form: "<color=#" + colour + "><b>" + tag + " ► </b></color>".
    static std::string GetColoredTag(std::string_view tag, std::string_view colour);
    // "Game", "ADS", ...; the decimal value for a number that is no channel.
    static std::string ChannelName(ZUVDebug channel);

    // The hidden menu's "Debug ZUV" toggle: shown on when Game is forced on; switching it on
    // forces every channel on, switching it off returns every channel to its default.
    static bool DebugToggleIsOn();
    static void SetDebugToggle(bool on);
    // Adds that toggle (object "Debug ZUV" with a Toggle and a label) under `parent`.
    static sq::Toggle* AddDebugToggleToHiddenMenu(sq::Transform* parent);

private:
    static void WriteLog(const std::string& line);
    template <class T>
    static std::string TypeNameOf(const T& target) {
        if constexpr (requires { target.GetType().fullName; }) {
            return target.GetType().fullName;
        } else {
            return DemangledName(typeid(target));
        }
    }
    static std::string DemangledName(const std::type_info& type);
};

}  // namespace ZUV

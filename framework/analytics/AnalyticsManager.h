#pragma once
// The one entry point for analytics events: an event name and a field map.
//
// Names are checked (1..40 characters), compact texts "score:12;time:1.5" become field maps,
// each scene change becomes a "LogScreen" event, and on a mobile device every event reaches
// the OnLogEvent listeners (the service bridge among them). A failing listener is logged and
// the others still hear the event.
//   AnalyticsManager::Log("LogScreen", "message", "MoveToIsland;ToLevel:L2;");
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace sq {
class Scene;
}

namespace ZUV {

enum class AnalyticsEvents : int32_t {
    StartApplication = 0,
    CloseApplication = 1,
    LogScreen = 2,
    Promo = 3,
    VersionApplication = 4,
    Custom = 7,
    LevelComplete = 10,
    DownloadFromServer = 11,
    Notification = 12,
};

// The event's name is the enum value's name.
std::string_view ToString(AnalyticsEvents event);

using AnalyticsValue = std::variant<std::string, int32_t, int64_t, float, double>;
using AnalyticsFields = std::map<std::string, AnalyticsValue>;

class AnalyticsManager {
public:
    static constexpr char field_separator = ';';
    static constexpr char value_separator = ':';
    static constexpr size_t event_name_limit = 40;
    static constexpr std::string_view default_field_name = "message";
    static constexpr std::string_view debug_mode_editor_prefs = "analyticsdebugmodeeditro";

    // A screen suffix "_" + mode when positive.
    static inline int game_mode = 0;

    // (event name, fields; none when the event has no fields).
    static sq::Event<const std::string&, const AnalyticsFields*>& OnLogEvent();

    static void Log(std::string_view event_name, const AnalyticsFields* fields);
    // A single "message" field, or no fields when `value` is empty.
    static void Log(std::string_view event_name, std::string_view value);
    static void Log(AnalyticsEvents event, std::string_view value);
    static void Log(std::string_view event_name, std::string_view field_name, std::string_view value);
    static void Log(AnalyticsEvents event, std::string_view field_name, std::string_view value);
    static void LogStartApplication();
    static void LogEvent(std::string_view event, std::string_view message);
    static void LogEvent(AnalyticsEvents event, std::string_view message);

    // (screen name, which listeners may rewrite; the scene).
    static sq::Event<std::string&, sq::Scene*>& OnScreenViewLog();

    static AnalyticsFields ConvertStringToFieldss(std::string_view message);
    static std::string ConvertFieldsToString(const AnalyticsFields* fields);
    static bool validateParam(std::string_view param);
    // The screen event of a newly active scene (the scene-change hook calls it).
    static void LogScreenOf(sq::Scene* scene);

private:
    static void EnsureInitialized();
};

}  // namespace ZUV

#pragma once
// The one entry point for analytics events: an event name and a field map.
//
// Stand-in: until analytics are integrated, events go nowhere. Each call checks the name's
// length, writes one line on the Analytics log channel (off by default) and raises OnLogEvent,
// so the game's calls compile and tests can listen.
//   AnalyticsManager::Log("LogScreen", "message", "MoveToIsland;ToLevel:L2;");
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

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

    // (event name, fields; none when the event has no fields).
    static sq::Event<const std::string&, const AnalyticsFields*>& OnLogEvent();

    static void Log(std::string_view event_name, const AnalyticsFields* fields);
    // A single "message" field, or no fields when `value` is empty.
    static void Log(std::string_view event_name, std::string_view value);
    static void Log(AnalyticsEvents event, std::string_view value);
    static void Log(std::string_view event_name, std::string_view field_name, std::string_view value);
    static void Log(AnalyticsEvents event, std::string_view field_name, std::string_view value);
    static void LogStartApplication();
};

}  // namespace ZUV

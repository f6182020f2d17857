#pragma once
// The device's analytics service: every event is one line appended to "analytics.jsonl" in
// the data folder, {"time": seconds since 1970 UTC, "name": ..., "params": {...}}, readable
// with any tool (and with the game's --print-events). The attribution service writes its
// launch reports to the same log. Main thread only; each event is flushed as it is written.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sq::platform {

class AnalyticsService {
public:
    using Param = std::variant<int64_t, double, std::string>;
    using Params = std::vector<std::pair<std::string, Param>>;

    static constexpr const char* file_name = "analytics.jsonl";
    // The standard screen-view event and its parameters.
    static constexpr const char* screen_view_event = "screen_view";
    static constexpr const char* screen_class_param = "screen_class";
    static constexpr const char* screen_name_param = "screen_name";

    // Appends one event; false (with a warning) when the log cannot be written.
    static bool LogEvent(const std::string& name, const Params& params = {});
    static std::string LogPath();
    // Every line of the log, in order (empty when there is none).
    static std::vector<std::string> ReadLines(const std::string& path);
};

}  // namespace sq::platform

/*
 * Turns each event into one JSON object and appends it as a line to the log in the data folder;
 * the same log can be read back line by line. The path is built anew for each event, so a changed
 * data folder counts from the next event on. No stream stays open between calls.
 */
#include "platform/AnalyticsService.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/DeviceFolders.h"

namespace sq::platform {

std::string AnalyticsService::LogPath() {
    return (std::filesystem::path(DeviceFolders::PersistentDataPath()) / file_name).string();
}

bool AnalyticsService::LogEvent(const std::string& name, const Params& params) {
    nlohmann::json line;
    line["time"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    line["name"] = name;
    // Starts as an object, so an event without parameters is written with {} and not null.
    nlohmann::json p = nlohmann::json::object();
    for (const auto& entry : params) {
        const std::string& key = entry.first;  // a named reference: lambdas cannot capture bindings
        // The visit keeps the type: an int64_t stays a JSON integer and text a string. A repeated
        // key keeps its last value.
        std::visit([&p, &key](const auto& v) { p[key] = v; }, entry.second);
    }
    line["params"] = std::move(p);
    std::ofstream out(LogPath(), std::ios::app | std::ios::binary);
    // Invalid UTF-8 in a parameter is replaced, never allowed to break the line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        sq::Debug::LogWarning("AnalyticsService: cannot append to " + LogPath() + "; the event is lost");
        return false;
    }
    return true;
}

std::vector<std::string> AnalyticsService::ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) lines.push_back(l);
    return lines;
}

}  // namespace sq::platform

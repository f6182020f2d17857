/*
 * Checks analytics events, writes them to the debug log and, on mobile devices, passes them to the
 * OnLogEvent listeners. The convenience overloads build a field map or pass none, and all of them
 * end in the Log that takes a field pointer. The first such call also hooks scene changes, which
 * come back through LogScreenOf as screen events. Compact text is parsed into typed fields on the
 * way in, and fields are turned back into text for the debug log.
 */
#include "framework/analytics/AnalyticsManager.h"

#include <charconv>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/core/ZUVDebug.h"
#include "platform/DevicePlatform.h"

namespace ZUV {

// These texts are the names listeners receive, and the service bridge recognises screen events by
// comparing with the LogScreen one. A value outside the enum falls through to "Custom".
std::string_view ToString(AnalyticsEvents event) {
    switch (event) {
        case AnalyticsEvents::StartApplication:
            return "StartApplication";
        case AnalyticsEvents::CloseApplication:
            return "CloseApplication";
        case AnalyticsEvents::LogScreen:
            return "LogScreen";
        case AnalyticsEvents::Promo:
            return "Promo";
        case AnalyticsEvents::VersionApplication:
            return "VersionApplication";
        case AnalyticsEvents::Custom:
            return "Custom";
        case AnalyticsEvents::LevelComplete:
            return "LevelComplete";
        case AnalyticsEvents::DownloadFromServer:
            return "DownloadFromServer";
        case AnalyticsEvents::Notification:
            return "Notification";
    }
    return "Custom";
}

namespace {

// Empty parts are dropped: "a;;b;" gives "a" and "b". The parts are views into the text, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // A missing separator gives npos, which min turns into the end of the text; start then
        // moves past the size and the loop ends.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Picks the narrowest reading of a text: "12" becomes an int32_t, "1.5" a float, and everything
// else stays a string. A sign is not among the accepted characters, so "-5" stays text, as does
// "1.2.3" with its second dot.
AnalyticsValue ValueOf(std::string_view text) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits) {
        int32_t i = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
        // Digits too large for int32_t, such as "3000000000", fail here and, having no dot, end up
        // as a string.
        if (ec == std::errc() && p == text.data() + text.size()) return i;
    }
    const size_t dot = text.find('.');
    if (dot != std::string_view::npos && text.find('.', dot + 1) == std::string_view::npos &&
        text.size() > 1 && text.find_first_not_of("0123456789.") == std::string_view::npos) {
        float f = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        if (ec == std::errc() && p == text.data() + text.size()) return f;
    }
    return std::string(text);
}

std::string TextOf(const AnalyticsValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return x;
            } else if constexpr (std::is_floating_point_v<T>) {
                char buf[64];
                // Without a precision, to_chars writes the shortest text that reads back as the
                // same value, whatever the locale: 1.5 gives "1.5".
                auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x);
                return std::string(buf, p);
            } else {
                return std::to_string(x);
            }
        },
        v);
}

}  // namespace

sq::Event<const std::string&, const AnalyticsFields*>& AnalyticsManager::OnLogEvent() {
    static sq::Event<const std::string&, const AnalyticsFields*> e;
    return e;
}

sq::Event<std::string&, sq::Scene*>& AnalyticsManager::OnScreenViewLog() {
    static sq::Event<std::string&, sq::Scene*> e;
    return e;
}

// The static connection is made once, on the first call, and lasts until the program ends. Scene
// changes before the first Log are therefore not reported by this hook.
void AnalyticsManager::EnsureInitialized() {
    static sq::ScopedConnection sceneChange = sq::SceneManager::activeSceneChanged().Connect(
        [](sq::Scene*, sq::Scene* next) { LogScreenOf(next); });
}

// A null scene and a scene named "None" are both skipped. With game_mode 2 a scene "Island" is
// logged as "Island_2".
void AnalyticsManager::LogScreenOf(sq::Scene* scene) {
    std::string name = scene ? scene->name() : "None";
    if (name == "None") return;
    if (game_mode > 0) name += "_" + std::to_string(game_mode);
    try {
        // Listeners get the name by reference: they may rewrite it, or empty it to suppress the
        // event. If one throws, the name is logged as it stands at that point.
        OnScreenViewLog().Invoke(name, scene);
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::Analytics, "OnScreenViewLog", e);
    }
    if (!name.empty()) Log(ToString(AnalyticsEvents::LogScreen), default_field_name, name);
}

void AnalyticsManager::Log(std::string_view event_name, const AnalyticsFields* fields) {
    EnsureInitialized();
    // The limit counts bytes, not letters. A refused event reaches neither the debug log line
    // below nor the listeners.
    if (event_name.empty() || event_name.size() > event_name_limit) {
        ZUVDebugExtensions::Error(ZUVDebug::Analytics, "Invalid parameter name: Param names can be 1.." +
                                                           std::to_string(event_name_limit) +
                                                           " characters long!");
        return;
    }
    const std::string name(event_name);
    ZUVDebugExtensions::Log(ZUVDebug::Analytics, name + " " + ConvertFieldsToString(fields));
    // Other platforms stop here, after the debug line, so events can be followed there without
    // reaching the services.
    if (!sq::platform::Device::IsMobile()) return;
    try {
        // The fields pointer is null for an event without fields and often refers to a caller's
        // local map, so a listener must copy what it wants to keep after the call.
        OnLogEvent().Invoke(name, fields);
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::Analytics, "Log Event", e);
    }
}

void AnalyticsManager::Log(std::string_view event_name, std::string_view value) {
    // The nullptr selects the overload with the field pointer, since a pointer conversion ranks
    // above building a string_view.
    if (value.empty()) return Log(event_name, nullptr);
    Log(event_name, default_field_name, value);
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string_view value) {
    Log(ToString(event), value);
}

void AnalyticsManager::Log(std::string_view event_name, std::string_view field_name, std::string_view value) {
    // The value stays a string here, even "12"; only the compact text given to LogEvent is turned
    // into numbers.
    AnalyticsFields fields{{std::string(field_name), AnalyticsValue(std::string(value))}};
    Log(event_name, &fields);
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string_view field_name, std::string_view value) {
    Log(ToString(event), field_name, value);
}

void AnalyticsManager::LogStartApplication() {
    Log(ToString(AnalyticsEvents::StartApplication), nullptr);
}

void AnalyticsManager::LogEvent(std::string_view event, std::string_view message) {
    if (message.empty()) return Log(event, nullptr);
    const AnalyticsFields fields = ConvertStringToFieldss(message);
    Log(event, &fields);
}

void AnalyticsManager::LogEvent(AnalyticsEvents event, std::string_view message) {
    LogEvent(ToString(event), message);
}

// "score:12;time:1.5" gives score as the integer 12 and time as the float 1.5. A piece without a
// value goes under "message", so "MoveToIsland;ToLevel:L2;" gives message "MoveToIsland" and
// ToLevel "L2".
AnalyticsFields AnalyticsManager::ConvertStringToFieldss(std::string_view message) {
    AnalyticsFields fields;
    for (std::string_view piece : Split(message, field_separator)) {
        const auto parts = Split(piece, value_separator);
        // A piece made only of value separators, such as ":", has no parts, and parts[0] below
        // would not exist.
        if (parts.empty()) continue;
        // A repeated key keeps its first value.
        if (parts.size() == 1)
            fields.emplace(std::string(default_field_name), AnalyticsValue(std::string(parts[0])));
        else
            fields.emplace(std::string(parts[0]), ValueOf(Trim(parts[1])));
    }
    return fields;
}

// The pairs come out in key order, because the map is sorted, not in the order of the text they
// were parsed from. Null fields give an empty text.
std::string AnalyticsManager::ConvertFieldsToString(const AnalyticsFields* fields) {
    if (!fields) return {};
    std::string text;
    for (const auto& [key, value] : *fields) {
        if (!text.empty()) text += field_separator;
        text += key + value_separator + TextOf(value);
    }
    return text;
}

bool AnalyticsManager::validateParam(std::string_view param) {
    if (param.find_first_of(" :.") == std::string_view::npos) return true;
    ZUVDebugExtensions::Error(
        ZUVDebug::Analytics,
        "Invalid parameter name: Param names may only contain alphanumeric characters and "
        "underscores '_', and must start with an alphabetic character.\nName: " +
            std::string(param));
    return false;
}

}  // namespace ZUV

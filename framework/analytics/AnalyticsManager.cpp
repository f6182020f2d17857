#include "framework/analytics/AnalyticsManager.h"

#include "framework/core/ZUVDebug.h"

namespace ZUV {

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

sq::Event<const std::string&, const AnalyticsFields*>& AnalyticsManager::OnLogEvent() {
    static sq::Event<const std::string&, const AnalyticsFields*> e;
    return e;
}

void AnalyticsManager::Log(std::string_view event_name, const AnalyticsFields* fields) {
    if (event_name.empty() || event_name.size() > event_name_limit) {
        ZUVDebugExtensions::Error(ZUVDebug::Analytics, "Invalid parameter name: Param names can be 1.." +
                                                           std::to_string(event_name_limit) +
                                                           " characters long!");
        return;
    }
    const std::string name(event_name);
    ZUVDebugExtensions::Log(ZUVDebug::Analytics, name);
    OnLogEvent().Invoke(name, fields);
}

void AnalyticsManager::Log(std::string_view event_name, std::string_view value) {
    if (value.empty()) return Log(event_name, nullptr);
    Log(event_name, default_field_name, value);
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string_view value) {
    Log(ToString(event), value);
}

void AnalyticsManager::Log(std::string_view event_name, std::string_view field_name, std::string_view value) {
    AnalyticsFields fields{{std::string(field_name), AnalyticsValue(std::string(value))}};
    Log(event_name, &fields);
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string_view field_name, std::string_view value) {
    Log(ToString(event), field_name, value);
}

void AnalyticsManager::LogStartApplication() {
    Log(ToString(AnalyticsEvents::StartApplication), nullptr);
}

}  // namespace ZUV

/*
 * Builds an event's text by appending to one EventData, then measures and sends it; a text of 100
 * bytes or more is reported as an error but still goes out whole.
 */
#include "game/core/AnalyticsBase.h"

#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsManager.h"

namespace Game {

namespace {
constexpr size_t kLongMessage = 100;
}  // namespace

EventData AnalyticsBase::GetEventData(std::string_view newEventType) const {
    EventData d;
    d.eventName = EVENT_NAME;
    // The type leads: "MoveToIsland" with ToLevel set to "Level2" grows to
    // "MoveToIsland;ToLevel:Level2;", 28 bytes.
    d.parameterValue = std::string(newEventType) + ";";
    return d;
}

EventData& EventData::AddParam(std::string_view paramName, std::string_view paramData) {
    parameterValue += std::string(paramName) + ":" + std::string(paramData) + ";";
    return *this;
}

void EventData::Log() {
    if (debugMenuOpen) return;
    if (parameterValue.size() < kLongMessage)
        sq::Debug::Log("LENGTH " + std::to_string(parameterValue.size()));
    else
        sq::Debug::LogError("ERROR ANALYTIC ARE ABOVE 100 SYMBOLS! " + parameterValue);  // still sent
    sq::Debug::Log("Log: " + parameterValue);
    ZUV::AnalyticsManager::Log(eventName, "message", parameterValue);
}

}  // namespace Game

#pragma once
// The game's events as compact texts: EventData collects "type;name:value;..." and sends it
// as the "message" of an event named EVENT_NAME.
//   analytics.GetEventData("MoveToIsland").AddParam("ToLevel", "Level2").Log();
#include <string>
#include <string_view>

namespace Game {

class EventData {
public:
    std::string eventName = "ERROR!";
    std::string parameterValue;

    EventData& AddParam(std::string_view paramName, std::string_view paramData);
    // Nothing while the hidden debug menu is open.
    void Log();
    // Whether the hidden debug menu is open (it sets this).
    static inline bool debugMenuOpen = false;
};

class AnalyticsBase {
public:
    explicit AnalyticsBase(std::string eventName) : EVENT_NAME(std::move(eventName)) {}
    std::string EVENT_NAME;
    EventData GetEventData(std::string_view newEventType) const;
};

}  // namespace Game

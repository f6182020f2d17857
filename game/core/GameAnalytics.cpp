#include "game/core/GameAnalytics.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/core/AnalyticsBase.h"
#include "game/core/AutoSaveController.h"

namespace Game {

namespace {
const AnalyticsBase& Source() {
    static const AnalyticsBase source{std::string(GameAnalytics::EVENT_NAME)};
    return source;
}
}  // namespace

std::string GameAnalytics::MessageOf(std::string_view type,
                                     const std::vector<std::pair<std::string, std::string>>& params) {
    EventData d = Source().GetEventData(type);
    for (const auto& [name, value] : params)
        d.AddParam(name, value);
    return d.parameterValue;
}

void GameAnalytics::Log_MoveToIs(std::string_view island) {
    Source().GetEventData("MoveToIsland").AddParam("ToLevel", island).Log();
}

void GameAnalytics::Log_PurchaseUpgrade(std::string_view upgrade, std::string_view level) {
    Source().GetEventData("PurcUpg").AddParam("Upg", upgrade).AddParam("L", level).Log();
}

void GameAnalytics::Log_PlayedTime(std::string_view time) {
    Source().GetEventData("PlayedTime").AddParam("Time", time).Log();
}

void GameAnalytics::Subscribe() {
    // The report comes as the controller is destroyed at quit; the connection lives as long.
    static sq::ScopedConnection playedTime =
        SaveManagerPackage::AutoSaveController::OnPlayedTimeReported().Connect(
            [](const std::string& seconds) { Log_PlayedTime(seconds); });
}

}  // namespace Game

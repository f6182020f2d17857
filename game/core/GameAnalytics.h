#pragma once
// The game's own analytics events. Each is a "LogScreen" event whose "message" holds the event
// type and its parameters: "PlayedTime;Time:600;".
//   GameAnalytics::Log_PlayedTime("600");
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

class GameAnalytics {
public:
    static constexpr std::string_view EVENT_NAME = "LogScreen";

    // The move to the next island starts; `island` is the next level's id.
    static void Log_MoveToIs(std::string_view island);
    // Upgrades bought since the last report: `upgrade` is the id list, each id followed by ';'.
    static void Log_PurchaseUpgrade(std::string_view upgrade, std::string_view level);
    // Whole seconds played, as decimal text; sent once at the end of the application.
    static void Log_PlayedTime(std::string_view time);

    // Sends the played time whenever the auto-save controller reports it. Once per run.
    static void Subscribe();

    // "type;name:value;...", the message text of one event.
    static std::string MessageOf(std::string_view type,
                                 const std::vector<std::pair<std::string, std::string>>& params);

private:
    static void Send(const std::string& message);
};

}  // namespace Game

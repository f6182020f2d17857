/*
 * Turns game events into one-line text messages for the analytics manager. The Log_ methods format
 * through MessageOf and pass the result to Send, which logs it and forwards it whatever its
 * length.
 */
#include "game/core/GameAnalytics.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/core/AutoSaveController.h"

namespace Game {

namespace {
// Compared with the size in bytes: 99 passes, 100 is already logged as an error.
constexpr size_t kLongMessage = 100;
}  // namespace

// Values go in unescaped, so the upgrade list "a;b;" at level "3" gives "PurcUpg;Upg:a;b;;L:3;".
std::string GameAnalytics::MessageOf(std::string_view type,
                                     const std::vector<std::pair<std::string, std::string>>& params) {
    std::string message(type);
    message += ';';
    for (const auto& [name, value] : params)
        message += name + ":" + value + ";";
    return message;
}

void GameAnalytics::Send(const std::string& message) {
    if (message.size() < kLongMessage)
        sq::Debug::Log("LENGTH " + std::to_string(message.size()));
    else
        sq::Debug::LogError("ERROR ANALYTIC ARE ABOVE 100 SYMBOLS! " + message);  // still sent
    sq::Debug::Log("Log: " + message);
    ZUV::AnalyticsManager::Log(EVENT_NAME, "message", message);
}

void GameAnalytics::Log_MoveToIs(std::string_view island) {
    Send(MessageOf("MoveToIsland", {{"ToLevel", std::string(island)}}));
}

void GameAnalytics::Log_PurchaseUpgrade(std::string_view upgrade, std::string_view level) {
    Send(MessageOf("PurcUpg", {{"Upg", std::string(upgrade)}, {"L", std::string(level)}}));
}

void GameAnalytics::Log_PlayedTime(std::string_view time) {
    Send(MessageOf("PlayedTime", {{"Time", std::string(time)}}));
}

// The function-local static connects on the first call only, so calling again does not send the
// time twice.
void GameAnalytics::Subscribe() {
    // The report comes as the controller is destroyed at quit; the connection lives as long.
    static sq::ScopedConnection playedTime =
        SaveManagerPackage::AutoSaveController::OnPlayedTimeReported().Connect(
            [](const std::string& seconds) { Log_PlayedTime(seconds); });
}

}  // namespace Game

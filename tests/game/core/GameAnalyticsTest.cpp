/*
 * Checks the text that game events carry to analytics. Each logging call sends a "LogScreen" event
 * whose message joins the event type and its name:value parameters with semicolons. A recorder
 * connected to the analytics signal collects what is sent, and the played-time report is followed
 * from the auto-save signal to the same place.
 */
#include "game/core/GameAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/analytics/AnalyticsManager.h"
#include "game/core/AutoSaveController.h"

namespace Game {
namespace {

// (event name, its "message" field) of every analytics event sent while it lives.
struct SentEvents {
    // Declared before the connection, so on destruction the connection ends first and its callback
    // cannot reach a list already gone.
    std::vector<std::pair<std::string, std::string>> events;
    sq::ScopedConnection connection = ZUV::AnalyticsManager::OnLogEvent().Connect(
        [this](const std::string& name, const ZUV::AnalyticsFields* fields) {
            std::string message;
            // An event may come without fields or without a message, and is then recorded with an
            // empty one. A message that is not a string would throw here.
            if (fields && fields->count("message")) message = std::get<std::string>(fields->at("message"));
            events.emplace_back(name, message);
        });
};

TEST(GameAnalytics, EventsAreScreenEventsWithTheTypeAndParametersInTheirMessage) {
    SentEvents sent;
    GameAnalytics::Log_MoveToIs("Level2");
    GameAnalytics::Log_PurchaseUpgrade("u1;u2;", "L2");
    GameAnalytics::Log_PlayedTime("600");
    using Events = std::vector<std::pair<std::string, std::string>>;
    // Parameters are inserted unescaped. The upgrade list "u1;u2;" already ends in a semicolon, so
    // the separator after it makes two in a row.
    EXPECT_EQ(sent.events, (Events{{"LogScreen", "MoveToIsland;ToLevel:Level2;"},
                                   {"LogScreen", "PurcUpg;Upg:u1;u2;;L:L2;"},
                                   {"LogScreen", "PlayedTime;Time:600;"}}));
}

TEST(GameAnalytics, ThePlayedTimeTheAutoSaveControllerReportsIsSentOnceEvenIfSubscribedTwice) {
    GameAnalytics::Subscribe();
    GameAnalytics::Subscribe();
    SentEvents sent;
    // Fires the signal directly, so no controller or running game is needed. Two subscriptions
    // must still give one event.
    SaveManagerPackage::AutoSaveController::OnPlayedTimeReported().Invoke("42");
    using Events = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(sent.events, (Events{{"LogScreen", "PlayedTime;Time:42;"}}));
}

}  // namespace
}  // namespace Game

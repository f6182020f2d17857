/*
 * Receives the events of AnalyticsManager and sends them to the device's analytics service,
 * converting each field to a type the service takes. Subscribe connects the listener, decides
 * whether screen events are sent and has that decision repeated when remote values are updated.
 * Screen events are rewritten as the service's own screen view event, while other events keep
 * their name and fields.
 */
#include "framework/analytics/AnalyticsServiceBridge.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/core/ZUVDebug.h"
#include "framework/remote/RemoteConfig.h"
#include "framework/utils/RandomSeed.h"

namespace ZUV::AnalyticsLog {

namespace svc = sq::platform;

namespace {

// Kept at file scope so that Unsubscribe can drop the connection Subscribe made.
sq::ScopedConnection g_log;

std::function<int(int, int)>& Draw() {
    // Both ends of the range can be drawn. The random stream is created on the first draw, so a
    // replacement set before that keeps it from being created.
    static std::function<int(int, int)> draw = [](int lo, int hi) {
        static Utility::RandomStream<std::mt19937> stream("analytics");
        return std::uniform_int_distribution<int>(lo, hi)(stream.Get());
    };
    return draw;
}

std::string Cut(std::string s, size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

}  // namespace

void AnalyticsServiceBridge::SetRandom(std::function<int(int, int)> draw) {
    Draw() = std::move(draw);
}

void AnalyticsServiceBridge::Subscribe() {
    ZUVDebugExtensions::Log(ZUVDebug::Analytics, "Start ZUV Analytics service");
    g_log = AnalyticsManager::OnLogEvent().Connect(
        [](const std::string& event, const AnalyticsFields* fields) { Log(event, fields); });
    // A reset engine is a fresh run: its events must not reach the last run's log file.
    static sq::ScopedConnection reset = sq::Engine::OnReset([] { Unsubscribe(); });
    // Decides at once with the values at hand, so screen events sent before a remote update
    // already follow a rate.
    RefreshCollectScreenViewEvent();
    // Fresh remote values may change the rate.
    RemoteConfig::Update([] { RefreshCollectScreenViewEvent(); });
}

void AnalyticsServiceBridge::Unsubscribe() {
    g_log.Disconnect();
}

void AnalyticsServiceBridge::RefreshCollectScreenViewEvent() {
    const int n = RemoteConfig::GetInt(cutting_key, screenViewReduceFactor);
    // With n = 10, only a draw of 1 out of 1..10 turns screen events on. An n of 1 or less sends
    // them without drawing, which also keeps an empty range away from the distribution. Every
    // refresh draws again, so the answer can change during a run.
    collectScreenView = n <= 1 || Draw()(1, n) == 1;
}

svc::AnalyticsService::Param AnalyticsServiceBridge::GetParameter(const AnalyticsValue* value) {
    if (!value) return int64_t{0};
    if (const auto* i = std::get_if<int32_t>(value)) return int64_t{*i};
    if (const auto* l = std::get_if<int64_t>(value)) return int64_t{static_cast<int32_t>(*l)};
    if (const auto* f = std::get_if<float>(value)) return double{*f};
    if (const auto* d = std::get_if<double>(value)) return *d;
    std::string text = std::get<std::string>(*value);
    const size_t a = text.find_first_not_of(" \t\r\n"), b = text.find_last_not_of(" \t\r\n");
    // A blank text has no first character to keep and becomes empty. For "  L2 " a is 2 and b is
    // 3, so two characters are kept.
    text = a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
    return Cut(std::move(text), 100);
}

void AnalyticsServiceBridge::Log(const std::string& event, const AnalyticsFields* fields) {
    // Covers the whole conversion, so a malformed event is logged and dropped here instead of
    // throwing into the code that raised it.
    try {
        const std::string name = Cut(event, AnalyticsManager::event_name_limit);
        if (!fields || fields->empty()) {
            svc::AnalyticsService::LogEvent(name);
            return;
        }
        svc::AnalyticsService::Params params;
        if (name == ToString(AnalyticsEvents::LogScreen)) {
            if (!collectScreenView) return;
            auto message = fields->find(std::string(AnalyticsManager::default_field_name));
            // Caught below, so the event is dropped with a logged error. A message that is not a
            // string ends the same way, as std::get throws.
            if (message == fields->end()) throw std::invalid_argument("LogScreen without a message field");
            params.emplace_back(svc::AnalyticsService::screen_class_param, std::string("game.scene"));
            params.emplace_back(svc::AnalyticsService::screen_name_param,
                                std::get<std::string>(message->second));
            // The message was already sent as the screen name, so only the other fields are added.
            for (const auto& [key, value] : *fields)
                if (key != AnalyticsManager::default_field_name)
                    params.emplace_back(key, GetParameter(&value));
            svc::AnalyticsService::LogEvent(svc::AnalyticsService::screen_view_event, params);
            return;
        }
        for (const auto& [key, value] : *fields)
            params.emplace_back(key, GetParameter(&value));
        svc::AnalyticsService::LogEvent(name, params);
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::Analytics, "Analytics service", e);
    }
}

}  // namespace ZUV::AnalyticsLog

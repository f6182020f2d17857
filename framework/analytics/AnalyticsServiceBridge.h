#pragma once
// Forwards analytics events to the device's analytics service. Screen events are sampled per
// run: with the remote value "СuttingScreenViewEvent" = n (default 10), one run in n sends
// them. Subscribed once at start-up; an engine reset (a fresh run) unsubscribes it.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/analytics/AnalyticsManager.h"
#include "platform/AnalyticsService.h"

namespace ZUV::AnalyticsLog {

class AnalyticsServiceBridge {
public:
    static inline int screenViewReduceFactor = 10;
    static inline bool collectScreenView = true;
    // The remote key; its first letter is the Cyrillic capital Es.
    static constexpr const char* cutting_key = "\u0421uttingScreenViewEvent";

    static void Subscribe();
    static void RefreshCollectScreenViewEvent();
    static void Log(const std::string& event, const AnalyticsFields* fields);
    static sq::platform::AnalyticsService::Param GetParameter(const AnalyticsValue* value);

    // The draw of 1..n (tests seed it).
    static void SetRandom(std::function<int(int lo, int hi)> draw);
    static void Unsubscribe();
};

}  // namespace ZUV::AnalyticsLog

/*
 * Finds out whether consent has to be asked by looking up the device's country over the network.
 * IsGDPRCountry checks the connection, GetCountryByIP fetches the answer, ParseAnswer reads it and
 * IsGDPRCountryCode compares the code with the list. A failure travels as error text and ends as
 * true. Nothing is cached, so each call that gets that far sends a new request.
 */
#include "framework/loading/IPUtils.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVSettings.h"
#include "platform/HttpClient.h"
#include "platform/NetworkReachability.h"

namespace ZUV::Utility {

bool IPUtils::IsNetworkAvailable() {
    return sq::platform::NetworkReachability::IsReachable();
}

bool IPUtils::ParseAnswer(const std::string& body, IpCountryInfo& info, std::string& error) {
    // With exceptions switched off by the last argument, malformed text yields a discarded value
    // instead of throwing.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the answer is no JSON object: " + body.substr(0, 200);
        return false;
    }
    auto it = j.find("country");
    // A missing or non-string country still counts as success with an empty code, which
    // IsGDPRCountryCode then answers with true.
    info.country = it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    return true;
}

void IPUtils::GetCountryByIP(std::function<void(const std::string&, const std::string&)> done) {
    const std::string url = ZUVSettings::settings().country_lookup_url;
    if (url.empty()) {
        // This path calls done before GetCountryByIP returns, so callers must be ready for an
        // answer inside the call.
        done({}, "no country lookup address is set (country_lookup_url in ProjectSettings)");
        return;
    }
    Utility::NextFrameCall::CheckAgent();  // the answer comes back through its queue
    sq::platform::HttpRequest request(url);
    request.timeoutSeconds = lookup_timeout_seconds;
    sq::platform::HttpClient::Get(request, [done](const sq::platform::HttpResponse& answer) {
        if (!answer.ok) {
            done({}, answer.error);
            return;
        }
        IpCountryInfo info;
        std::string error;
        if (!ParseAnswer(answer.body, info, error)) {
            done({}, error);
            return;
        }
        done(info.country, {});
    });
}

bool IPUtils::IsGDPRCountryCode(std::string_view code) {
    if (code.empty()) return true;
    return std::find(GDPRTwoLetterCountries.begin(), GDPRTwoLetterCountries.end(), code) !=
           GDPRTwoLetterCountries.end();
}

void IPUtils::IsGDPRCountry(std::function<void(bool)> done) {
    if (!IsNetworkAvailable()) {
        done(true);
        return;
    }
    GetCountryByIP([done](const std::string& country, const std::string& error) {
        if (!error.empty()) {
            sq::Debug::LogWarning("IsGDPRCountry error = " + error);
            done(true);
            return;
        }
        done(IsGDPRCountryCode(country));
    });
}

}  // namespace ZUV::Utility

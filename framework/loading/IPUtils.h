#pragma once
// Whether the player may be in a country where consent must be asked: a country lookup by
// the device's public address (an https GET answering {"country": "DE"}), made off the frame
// with a 5-second time-out. Without a network, without a lookup address (the setting
// country_lookup_url), or on any failure the answer is "ask".
//   IPUtils::IsGDPRCountry([ref = sq::Ref(this)](bool ask) { if (ref) ref->Decide(ask); });
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace ZUV::Utility {

struct IpCountryInfo {
    std::string country;
};

class IPUtils {
public:
    // The 27 member states of the European Union, the United Kingdom, Iceland,
    // Liechtenstein and Norway.
    static constexpr std::array<std::string_view, 31> GDPRTwoLetterCountries = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
        "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "IS", "LI", "NO"};
    static constexpr double lookup_timeout_seconds = 5.0;

    static bool IsNetworkAvailable();
    // The country code, or the failure text (country empty then).
    static void GetCountryByIP(
        std::function<void(const std::string& country, const std::string& error)> done);
    // Answers on the main thread; at once (inside the call) without a network.
    static void IsGDPRCountry(std::function<void(bool)> done);
    // Exact, case-sensitive; an empty code is a consent country.
    static bool IsGDPRCountryCode(std::string_view code);
    // Reads the lookup's answer; false with the reason for text that is no JSON object.
    static bool ParseAnswer(const std::string& body, IpCountryInfo& info, std::string& error);
};

}  // namespace ZUV::Utility

/*
 * Builds store and campaign links for the running platform, turns version text into one number and
 * maps an alias to its cached icon file. Links are layered: GetApplicationMarketURL picks the
 * alias, GetUTMLink adds the campaign and GetMarketURL gives the plain link, whose empty result
 * passes up unchanged. Identifiers and iOS hosts are read from mutable static strings at call
 * time, so they must be set before a link is asked for.
 */
#include "framework/utils/ConstSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "engine/core/Log.h"
#include "framework/utils/Utils.h"
#include "platform/DeviceFolders.h"

namespace ZUV {

using sq::platform::Device;
using sq::platform::DevicePlatform;

std::string ConstSettings::GetApplicationAlias(DevicePlatform platform) {
    if (platform == DevicePlatform::IOS) return ios_track_id;
    return application_identifier;
}

std::string ConstSettings::GetMarketURL(std::string_view alias) {
    // A one-character alias is refused like an empty one; the caller gets an empty string, not a
    // link without an id.
    if (alias.size() < 2) {
        sq::Debug::LogError("ConstSettings: GetMarketURL( app_alias ) is empty");
        return {};
    }
    switch (Device::Platform()) {
        case DevicePlatform::Android:
            return "market://details?id=" + std::string(alias);
        case DevicePlatform::IOS:
            return ios_store_url + "/us/app/id" + std::string(alias);
        case DevicePlatform::Desktop:
            return {};
    }
    return {};
}

std::string ConstSettings::GetUTMLink(std::string_view alias, std::string_view source,
                                      std::string_view medium, std::string_view campaign,
                                      std::string_view bundle) {
    const std::string market = GetMarketURL(alias);
    const DevicePlatform p = Device::Platform();
    // Without a source the plain store link is returned, even when a medium or campaign was given.
    if (market.empty() || source.empty() || p == DevicePlatform::Desktop) return market;
    std::string s(source), m(medium), c(campaign), a(alias), b(bundle);
    if (p == DevicePlatform::Android) {
        // The whole campaign travels inside the one referrer value, so its inner '=' and '&' are
        // written %3D and %26; a plain '&' would end the value. Source "x" and medium "y" give
        // referrer=utm_source%3Dx%26utm_medium%3Dy.
        std::string link = market + "&referrer=utm_source%3D" + s;
        if (!m.empty()) link += "%26utm_medium%3D" + m;
        if (!c.empty()) link += "%26utm_campaign%3D" + c;
        return link;
    }
    std::string link = "https://" + a + "." + ios_link_domain + "/?link=" + ios_store_url + "/us/app/id" + a;
    if (!b.empty()) link += "&ibi=" + b + "&isi=" + a;
    link += "&utm_source=" + s;
    if (!m.empty()) link += "&utm_medium=" + m;
    if (!c.empty()) link += "&utm_campaign=" + c;
    return link + "&efr=1";
}

std::string ConstSettings::GetApplicationMarketURL() {
    const std::string alias = GetApplicationAlias(Device::Platform());
    return GetUTMLink(alias, "OpenSelf", "zuv_referral", {}, alias);
}

// "7.10.0" becomes the digits "7100" and then 7100. Digits above 4294967295 do not fit uint32_t,
// so the parse fails and gives 1.
uint32_t ConstSettings::GetVersionNumber(std::string_view version_str) {
    std::string digits;
    for (char c : version_str)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    uint32_t n = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) return 1;
    return n;
}

std::optional<std::string> ConstSettings::GetStorageIconPath(std::string_view alias) {
    if (alias.empty()) return std::nullopt;
    // Without a '/', find gives npos and substr keeps the whole alias; "/x" leaves an empty name,
    // which is refused below.
    const std::string_view name = alias.substr(0, alias.find('/'));
    const bool plain =
        !name.empty() && name != "." && name != ".." && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
        });
    if (!plain) {
        sq::Debug::LogError("ConstSettings: the icon alias \"" + std::string(name) +
                            "\" is no plain file name; no icon path");
        return std::nullopt;
    }
    const std::string folder =
        sq::platform::DeviceFolders::PersistentDataPath() + "/" + std::string(cacheIconsFolder) + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false for a folder that already exists, so only ec tells a
    // failure.
    if (ec) {
        Utility::Utils::LogException(std::runtime_error(ec.message() + ": " + folder), "Create storage icon");
        return std::nullopt;
    }
    return folder + std::string(name) + ".png";
}

}  // namespace ZUV

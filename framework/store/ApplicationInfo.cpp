/*
 * Keeps this application's store record in memory, in a cache file and, as a fallback, in a
 * resource shipped with the build. GetCurrent reads these in that order, while UpdateCurrent
 * fetches a new record when the old one is due or the caller forces it. One loader runs at a time
 * and later callers join it; OnUpdateLoaded then releases it and stores a successful answer in
 * memory and in the cache. The same JSON form serves the cache and the resource.
 */
#include "framework/store/ApplicationInfo.h"

#include <nlohmann/json.hpp>

#include "engine/resources/TextAsset.h"
#include "framework/store/ApplicationInfoLoader.h"
#include "framework/utils/CachedRecord.h"
#include "framework/utils/ConstSettings.h"
#include "framework/utils/Utils.h"
#include "platform/DeviceFolders.h"

namespace ZUV::AppStore {

using sq::platform::Device;
using sq::platform::DevicePlatform;

namespace {

// Set together with currentLoaded_, and only when a record was found, so a lookup that fails is
// tried again on the next call.
std::optional<ApplicationInfo> current_;
bool currentLoaded_ = false;
// Set while an update runs and released by OnUpdateLoaded, whether the update succeeded or not.
std::shared_ptr<ApplicationInfoLoader> loader_;

}  // namespace

std::string ApplicationInfo::ToJson() const {
    // The ordered variant writes members in insertion order; the plain json type would sort them
    // by key.
    nlohmann::ordered_json j;
    j["artworkUrl100"] = artworkUrl100;
    j["ipadScreenshotUrls"] = ipadScreenshotUrls;
    j["trackName"] = trackName;
    j["description"] = description;
    j["trackId"] = trackId;
    j["artistId"] = artistId;
    j["version"] = version;
    j["bundleId"] = bundleId;
    j["updateDisabled"] = updateDisabled;
    return j.dump();
}

std::optional<ApplicationInfo> ApplicationInfo::FromJson(std::string_view text, std::string* error) {
    // The last argument turns exceptions off. Malformed text gives a discarded value, which is no
    // object, so it takes the same error path as valid JSON such as [1].
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    ApplicationInfo info;
    // The lookup service answers numbers for the ids; both forms read as text.
    auto text_of = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // A trackId of 12345 becomes "12345"; null, fractions and nested values leave the member
        // empty.
        if (it->is_string()) out = it->get<std::string>();
        if (it->is_number_integer()) out = std::to_string(it->get<int64_t>());
    };
    text_of("artworkUrl100", info.artworkUrl100);
    text_of("trackName", info.trackName);
    text_of("description", info.description);
    text_of("trackId", info.trackId);
    text_of("artistId", info.artistId);
    text_of("version", info.version);
    text_of("bundleId", info.bundleId);
    // Entries that are not strings are dropped, so [null, "a"] leaves "a" as the first one, which
    // imageURL() returns.
    if (auto it = j.find("ipadScreenshotUrls"); it != j.end() && it->is_array())
        for (auto& u : *it)
            if (u.is_string()) info.ipadScreenshotUrls.push_back(u.get<std::string>());
    if (auto it = j.find("updateDisabled"); it != j.end() && it->is_boolean())
        info.updateDisabled = it->get<bool>();
    return info;
}

std::string ApplicationInfo::CachePath() {
    return sq::platform::DeviceFolders::TemporaryCachePath() + "/" + std::string(fileName) + ".json";
}

std::optional<ApplicationInfo> ApplicationInfo::GetCurrent() {
    if (currentLoaded_) return current_;
    auto keep = [](std::optional<ApplicationInfo>& info) {
        current_ = std::move(info);
        currentLoaded_ = true;
        return current_;
    };
    if (auto info = Utility::CachedRecord::Read<ApplicationInfo>(CachePath(), "Read AppStore Info from Cache",
                                                                 &ApplicationInfo::FromJson))
        return keep(info);
    const DevicePlatform p = Device::Platform();
    // Desktop has no bundled record, though a cache file would already have been used above.
    if (p == DevicePlatform::Desktop) return std::nullopt;
    const char* resource = p == DevicePlatform::IOS ? "iOSAppStoreInfo" : "AndroidAppStoreInfo";
    auto text = sq::TextAsset::Load(resource);
    // Describes a missing resource until FromJson replaces it with a parse error, so the report
    // names the step that failed.
    std::string why = "no resource " + std::string(resource);
    if (text)
        if (auto info = FromJson(*text, &why)) return keep(info);
    Utility::CachedRecord::Report("Read AppStore Info from Resources", why);
    return std::nullopt;
}

std::shared_ptr<ApplicationInfoLoader> ApplicationInfo::UpdateCurrent(Result result, bool force) {
    const std::string key(updateTimeStampPref);
    // A running update is joined even if the record is still fresh; otherwise a fresh record is
    // answered at once, possibly with none if nothing could be read.
    if (!force && !loader_ && !Utility::Utils::HasTimePassed(key, updateIntervalDays, true)) {
        if (result) result(GetCurrent());
        return nullptr;
    }
    if (loader_) {
        loader_->AddListener(std::move(result));
        return loader_;
    }
    const DevicePlatform p = Device::Platform();
    if (p == DevicePlatform::Desktop) {
        if (result) result(std::nullopt);
        return nullptr;
    }
    loader_ = std::make_shared<ApplicationInfoLoader>(p, std::move(result));
    // Must be set before the request starts: the address is built from it, and the loader passes
    // info to the Android page parser.
    loader_->info.bundleId = ConstSettings::application_identifier;
    loader_->AddListener(&ApplicationInfo::OnUpdateLoaded);
    // Refers into the loader, which the local copy below keeps alive even if OnUpdateLoaded resets
    // loader_ during the call.
    const std::string& id = loader_->info.bundleId;
    auto loader = loader_;  // the request may answer (refused address) before this returns
    loader->LoadAppInfo(p == DevicePlatform::IOS ? ApplicationInfoLoader::GetiOSAppInfoURL(id, "us")
                                                 : ApplicationInfoLoader::GetAndroidAppInfoURL(id, "en"));
    return loader;
}

void ApplicationInfo::OnUpdateLoaded(const std::optional<ApplicationInfo>& info) {
    // Released before the check, so a failed update does not block the next one. A failure leaves
    // the earlier record and the cache file untouched.
    loader_.reset();
    if (!info) return;
    current_ = info;
    currentLoaded_ = true;
    Utility::Utils::SetCurrentTimeToPref(std::string(updateTimeStampPref));
    Utility::CachedRecord::Write(CachePath(), info->ToJson(), "Save Curren Application info to cache");
}

void ApplicationInfo::ResetForTests() {
    current_.reset();
    currentLoaded_ = false;
    loader_.reset();
}

std::string GetLanguageISO2(Localization::Language language, DevicePlatform platform) {
    using L = Localization::Language;
    const bool ios = platform == DevicePlatform::IOS;
    // A single code serves both platforms where they agree. Otherwise Swedish gives "se" on iOS
    // and "sv" elsewhere, Korean "kr" and "ko".
    switch (language) {
        case L::Arabic:
            return ios ? "bh" : "ar";
        case L::Chinese:
            return ios ? "hk" : "zh";
        case L::Czech:
            return ios ? "cz" : "cs";
        case L::Danish:
            return ios ? "dk" : "da";
        case L::Dutch:
            return "nl";
        case L::Finnish:
            return "fi";
        case L::French:
            return "fr";
        case L::German:
            return "de";
        case L::Greek:
            return ios ? "gr" : "el";
        case L::Italian:
            return "it";
        case L::Japanese:
            return ios ? "jp" : "ja";
        case L::Korean:
            return ios ? "kr" : "ko";
        case L::Norwegian:
            return "no";
        case L::Polish:
            return "pl";
        case L::Portuguese:
            return "pt";
        case L::Romanian:
            return "ro";
        case L::Russian:
            return "ru";
        case L::Spanish:
            return "es";
        case L::Swedish:
            return ios ? "se" : "sv";
        case L::Thai:
            return "th";
        case L::Turkish:
            return "tr";
        // Covers every language without a case above.
        default:
            return ios ? "us" : "en";
    }
}

}  // namespace ZUV::AppStore

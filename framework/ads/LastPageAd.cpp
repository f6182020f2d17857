/*
 * Finds another application through the maker's store account, turns its store page into ad
 * content and passes that content to the installed sink. Init prefers the cache when it is fresh
 * or the device is offline; otherwise it sets the default content and starts an account lookup.
 * That lookup ends in OnMostImportantAppLoaded, which starts the page lookup that ends in
 * OnApplicationInfoLoaded. A failure in either callback falls back to the cache whatever its age,
 * and if that fails too, the content already set stays. The current content and the sink are
 * static state shared by all the steps.
 */
#include "framework/ads/LastPageAd.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "framework/core/ZUVDebug.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/store/AccountInfo.h"
#include "framework/store/ApplicationInfoLoader.h"
#include "framework/store/StorePageParser.h"
#include "framework/utils/CachedRecord.h"
#include "framework/utils/ConstSettings.h"
#include "framework/utils/Utils.h"
#include "platform/DeviceFolders.h"
#include "platform/NetworkReachability.h"

namespace ZUV::ADS {

using AppStore::ApplicationInfo;
using AppStore::StorePageParser;
using sq::platform::Device;
using sq::platform::DevicePlatform;

namespace {

// Copied from defaultContent on first use, so a later change to defaultContent shows only after
// Init or ResetForTests copies it again.
LastPageAdContent& Current() {
    static LastPageAdContent c = LastPageAd::defaultContent;
    return c;
}
// Empty until a sink is installed. Calling an empty std::function throws, which is why the callers
// test it first.
LastPageAd::ContentSink& Sink() {
    static LastPageAd::ContentSink s;
    return s;
}

void Warn(const std::string& what) {
    ZUVDebugExtensions::Warning(ZUVDebug::ADS, "Last Page Ad init failed: " + what);
}

// An address that may reach the network's screen: https, or nothing at all.
bool UsableImage(const std::string& url) {
    return url.empty() || StorePageParser::IsHttpsAddress(url);
}

}  // namespace

std::string LastPageAdContent::ToJson() const {
    // The ordered variant keeps the keys in insertion order. Plain nlohmann::json would sort them
    // by name and change the layout of the cache file.
    nlohmann::ordered_json j;
    j["headline"] = headline;
    j["adText"] = adText;
    j["destinationURL"] = destinationURL;
    j["imageURL"] = imageURL;
    j["iconURL"] = iconURL;
    return j.dump();
}

std::optional<LastPageAdContent> LastPageAdContent::FromJson(std::string_view text, std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // The one test below therefore refuses both broken text and valid JSON of another kind, such
    // as "[1]".
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        if (error) *error = "not a content record";
        return std::nullopt;
    }
    LastPageAdContent c;
    // A key that is missing or not a string leaves its member empty instead of failing the whole
    // record. TryInitFromCache later refuses a record whose destinationURL stayed empty.
    auto get = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    get("headline", c.headline);
    get("adText", c.adText);
    get("destinationURL", c.destinationURL);
    get("imageURL", c.imageURL);
    get("iconURL", c.iconURL);
    return c;
}

const LastPageAdContent& LastPageAd::Content() {
    return Current();
}

void LastPageAd::SetContentSink(ContentSink sink) {
    Sink() = std::move(sink);
    // A sink installed after Init still gets the present content at once, so the two calls may
    // come in either order. Passing an empty sink just removes the old one.
    if (Sink()) Sink()(Current());
}

void LastPageAd::SetContent(const LastPageAdContent& content) {
    // Stored before the sink runs, so a sink that calls Content() already sees the new values.
    Current() = content;
    if (Sink()) Sink()(content);
}

std::string LastPageAd::CachePath() {
    return sq::platform::DeviceFolders::TemporaryCachePath() + "/" + cacheFileName;
}

void LastPageAd::ResetForTests() {
    Current() = defaultContent;
    Sink() = nullptr;
}

void LastPageAd::Init() {
    // With cacheDays at 2, a stamp one day old is served from the cache, while one three days old
    // goes to the store if the network is reachable. If the cache cannot be used, Init carries on
    // below even when fresh or offline.
    const bool fresh = !Utility::Utils::HasTimePassed(updateTimePref, cacheDays, true);
    if ((fresh || !sq::platform::NetworkReachability::IsReachable()) && TryInitFromCache()) return;
    // Gives the sink something to show while the lookups run, and it remains in place if they fail
    // and no cache can be read.
    SetContent(defaultContent);
    const auto own = ApplicationInfo::GetCurrent();
    if (!own) return Warn("AppStore info of current Application not found");
    if (own->artistId.empty()) return Warn("Acount ID for current Application not found");
    auto account =
        std::make_shared<AppStore::AccountInfo>(Device::Platform(), &LastPageAd::OnMostImportantAppLoaded);
    account->LoadMostImportantApp(own->artistId);
}

void LastPageAd::OnMostImportantAppLoaded(const std::optional<std::string>& appId) {
    const bool ios = Device::Platform() == DevicePlatform::IOS;
    // The id becomes part of a store address, so its form is checked for the platform first:
    // digits on iOS, a package id elsewhere. The null test must come first because the later ones
    // dereference appId.
    if (!appId || appId->empty() ||
        !(ios ? StorePageParser::IsDigits(*appId) : StorePageParser::IsPackageId(*appId))) {
        Warn("Target Application ID not found");
        TryInitFromCache();
        return;
    }
    const std::string lang =
        AppStore::GetLanguageISO2(LocalizationManager::GetLanguage(), Device::Platform());
    auto loader = std::make_shared<AppStore::ApplicationInfoLoader>(Device::Platform(),
                                                                    &LastPageAd::OnApplicationInfoLoaded);
    if (ios) {
        loader->info.trackId = *appId;
        loader->LoadAppInfo(AppStore::ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(*appId, lang));
    } else {
        loader->info.bundleId = *appId;
        loader->LoadAppInfo(AppStore::ApplicationInfoLoader::GetAndroidAppInfoURL(*appId, lang));
    }
}

// Each platform needs its own id: the package id on Android, the track id on iOS. None means no
// link can be built, and the caller then turns to the cache.
std::optional<std::string> LastPageAd::Destination(const ApplicationInfo& t) {
    if (Device::Platform() != DevicePlatform::IOS) {
        if (t.bundleId.empty()) {
            Warn("Target Application bundle ID is empty");
            return std::nullopt;
        }
        // The referrer is a single query parameter that holds several pairs, so its inner "=" and
        // "&" are written as %3D and %26. Unescaped, utm_medium and utm_campaign would become
        // parameters of the store page itself.
        return AppStore::ApplicationInfoLoader::android_store_url + "/store/apps/details?id=" + t.bundleId +
               "&referrer=utm_source%3DZUVTargetAd%26utm_medium%3Dzuv_lastpage%26utm_campaign%3D" +
               StorePageParser::PercentEncode(ConstSettings::application_identifier);
    }
    if (t.trackId.empty()) {
        Warn("Target Application iTunes ID is empty");
        return std::nullopt;
    }
    const std::string page = ConstSettings::ios_store_url + "/us/app/id" + t.trackId;
    // The longer link needs the bundle id for its ibi parameter; without one the plain store page
    // serves as the destination.
    if (t.bundleId.empty()) return page;
    // An unknown own application only leaves utm_campaign empty; the link is still returned.
    const auto own = ApplicationInfo::GetCurrent();
    return "https://" + t.trackId + "." + ConstSettings::ios_link_domain + "/?link=" + page +
           "&ibi=" + t.bundleId + "&isi=" + t.trackId +
           "&utm_source=ZUVTargetAd&utm_medium=zuv_lastpage&utm_campaign=" +
           (own ? StorePageParser::PercentEncode(own->trackId) : std::string()) + "&efr=1";
}

// Empty ids pass the check here, because which id is required depends on the platform and
// Destination decides that.
void LastPageAd::OnApplicationInfoLoaded(const std::optional<ApplicationInfo>& info) {
    // Ids and addresses from a store page shape the destination: anything odd counts as not loaded.
    const bool usable = info && (info->bundleId.empty() || StorePageParser::IsPackageId(info->bundleId)) &&
                        (info->trackId.empty() || StorePageParser::IsDigits(info->trackId)) &&
                        UsableImage(info->imageURL()) && UsableImage(info->artworkUrl100);
    if (!usable) {
        Warn("Target Application Info not loaded");
        TryInitFromCache();
        return;
    }
    const auto destination = Destination(*info);
    if (!destination) {
        TryInitFromCache();
        return;
    }
    // Filled by position, so this order must follow the members of LastPageAdContent; all five are
    // strings, and the compiler would not notice a swap.
    const LastPageAdContent content{info->trackName, StorePageParser::CutDescription(info->description),
                                    *destination, info->imageURL(), info->artworkUrl100};
    // The time is stamped only after a page was accepted. A failed lookup leaves the old stamp, so
    // an expired cache stays expired and the next Init tries the store again.
    Utility::Utils::SetCurrentTimeToPref(updateTimePref);
    SetContent(content);
    Utility::CachedRecord::Write(CachePath(), content.ToJson(), "Save Last Page Ad Content to cache");
}

bool LastPageAd::TryInitFromCache() {
    const auto content = Utility::CachedRecord::Read<LastPageAdContent>(
        CachePath(), "Read Last Page Ad Content from Cache", &LastPageAdContent::FromJson);
    // Returning false leaves the current content untouched and the sink uncalled, so callers can
    // try this at any point.
    if (!content || content->destinationURL.empty()) return false;
    SetContent(*content);
    ZUVDebugExtensions::Log(ZUVDebug::ADS, "Last Page Ad init from cache");
    return true;
}

}  // namespace ZUV::ADS

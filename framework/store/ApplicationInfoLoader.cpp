/*
 * Requests one application's store data, parses it by platform and passes the outcome to the
 * listeners. OnCompleted reaches Answer on every path, with none for a failed, empty or unreadable
 * response, so callers are not left waiting. The static functions build the addresses for
 * LoadAppInfo. The loader must be owned by a shared_ptr before LoadAppInfo is called.
 */
#include "framework/store/ApplicationInfoLoader.h"

#include <fstream>

#include "engine/core/Log.h"
#include "framework/store/StorePageParser.h"
#include "platform/DeviceFolders.h"
#include "platform/HttpClient.h"

namespace ZUV::AppStore {

using sq::platform::DevicePlatform;
using sq::platform::HttpClient;

ApplicationInfoLoader::ApplicationInfoLoader(DevicePlatform p, ApplicationInfo::Result onLoaded)
    : platform(p) {
    if (onLoaded) listeners_.push_back(std::move(onLoaded));
}

ApplicationInfoLoader::~ApplicationInfoLoader() {
    if (operation) HttpClient::Cancel(operation);
}

std::vector<std::string> ApplicationInfoLoader::RequestHeaders() {
    return {"User-Agent: " + std::string(userAgent)};
}

void ApplicationInfoLoader::LoadAppInfo(const std::string& address) {
    sq::platform::HttpRequest request(address);
    request.headers = RequestHeaders();
    // The loader stays alive until its answer: the request holds it.
    operation = HttpClient::Get(std::move(request), [self = shared_from_this()](const auto& a) {
        self->OnCompleted(a.ok, a.error, a.body);
    });
}

void ApplicationInfoLoader::OnCompleted(bool ok, const std::string& error, const std::string& body) {
    // Zero means no request is pending, so the destructor has nothing to cancel.
    operation = 0;
    if (!ok) {
        sq::Debug::LogWarning("Load Application Page error:" + error);
        return Answer(std::nullopt);
    }
    if (body.empty()) {
        // Answered with none all the same, so the callers waiting on this update go on.
        sq::Debug::LogError("Application info loaded empty data");
        return Answer(std::nullopt);
    }
    if (platform == DevicePlatform::IOS) {
        std::string why;
        auto result = StorePageParser::ParseiOSLookup(body, &why);
        // The text must stay equal to the message ParseiOSLookup sets; otherwise an empty lookup
        // is logged as a warning instead of an error.
        if (!result && why == "AppiOSLookup is empty") sq::Debug::LogError(why);
        if (!result && why != "AppiOSLookup is empty") sq::Debug::LogWarning("Parse wrong Applciation page");
        return Answer(result);
    }
    auto page = StorePageParser::ParseAndroidPage(body, info);
    if (!page.info) {
        sq::Debug::LogWarning("Parse wrong Applciation page");
        // Keeps the decoded text of the page that failed to parse. Each failure overwrites the
        // previous dump.
        std::ofstream(std::string(pageDumpFile), std::ios::binary) << page.decoded;
    }
    Answer(page.info);
}

void ApplicationInfoLoader::Answer(const std::optional<ApplicationInfo>& result) {
    // The list is taken out first, so a listener that changes listeners_ cannot disturb this loop.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& l : listeners)
        if (l) l(result);
}

// "com.a.b" and "en" give a path ending in details?id=com.a.b&hl=en. Encoding keeps an ampersand
// in the id from starting another parameter.
std::string ApplicationInfoLoader::GetAndroidAppInfoURL(std::string_view appId, std::string_view language) {
    return android_store_url + "/store/apps/details?id=" + StorePageParser::PercentEncode(appId) +
           "&hl=" + StorePageParser::PercentEncode(language);
}

// Here the language is a path segment, not a parameter: "us" gives /us/lookup.
std::string ApplicationInfoLoader::GetiOSAppInfoURL(std::string_view appId, std::string_view language) {
    return ios_lookup_url + "/" + StorePageParser::PercentEncode(language) +
           "/lookup?bundleId=" + StorePageParser::PercentEncode(appId);
}

std::string ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(std::string_view id,
                                                              std::string_view language) {
    return ios_lookup_url + "/" + StorePageParser::PercentEncode(language) +
           "/lookup?id=" + StorePageParser::PercentEncode(id);
}

}  // namespace ZUV::AppStore

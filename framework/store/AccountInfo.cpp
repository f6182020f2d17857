/*
 * Fetches a developer account's store page and reports the parsed application id to the callback
 * given at construction. A refused id, a failed request and a parsed page all end in Answer, the
 * first two with none. The pending request holds a reference, so the object must be owned by a
 * shared_ptr.
 */
#include "framework/store/AccountInfo.h"

#include "engine/core/Log.h"
#include "framework/store/ApplicationInfo.h"
#include "framework/store/ApplicationInfoLoader.h"
#include "framework/store/StorePageParser.h"
#include "platform/HttpClient.h"

namespace ZUV::AppStore {

using sq::platform::DevicePlatform;
using sq::platform::HttpClient;

AccountInfo::AccountInfo(DevicePlatform p, Result r) : result(std::move(r)), platform(p) {}

AccountInfo::~AccountInfo() {
    if (operation_) HttpClient::Cancel(operation_);
}

std::string AccountInfo::AccountPageURL(const std::string& accountId) const {
    if (platform == DevicePlatform::IOS)
        return StorePageParser::IsDigits(accountId) ? ios_developer_url + "/us/developer/id" + accountId : "";
    // Only the part after the prefix is checked: "store/apps/developer?id=X" passes "eloper?id=X"
    // to IsAccountPath. The language is appended with an ampersand, so the id must already carry a
    // query.
    const std::string_view prefix = ApplicationInfo::androidAccountIdPrefix;
    if (!accountId.starts_with(prefix) ||
        !StorePageParser::IsAccountPath(std::string_view(accountId).substr(prefix.size())))
        return {};
    return ApplicationInfoLoader::android_store_url + "/" + accountId + "&hl=en";
}

void AccountInfo::LoadMostImportantApp(const std::string& accountId) {
    const std::string address = AccountPageURL(accountId);
    if (address.empty()) {
        sq::Debug::LogWarning("Load Account page error: the account id is no store account: " + accountId);
        return Answer(std::nullopt);
    }
    sq::platform::HttpRequest request(address);
    request.headers = ApplicationInfoLoader::RequestHeaders();
    operation_ = HttpClient::Get(std::move(request), [self = shared_from_this()](const auto& a) {
        // Cleared first, so the destructor does not cancel a request that has finished.
        self->operation_ = 0;
        if (!a.ok) {
            sq::Debug::LogWarning("Load Account page error:" + a.error);
            return self->Answer(std::nullopt);
        }
        self->Answer(StorePageParser::ParseAccountPage(a.body, self->platform));
    });
}

void AccountInfo::Answer(const std::optional<std::string>& id) {
    if (auto r = std::move(result)) r(id);
}

}  // namespace ZUV::AppStore

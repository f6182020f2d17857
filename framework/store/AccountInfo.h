#pragma once
// Finds the application a developer account's store page lists first:
//   auto account = std::make_shared<AccountInfo>(platform, [](std::optional<std::string> id) {...});
//   account->LoadMostImportantApp(info.artistId);
// The answer is a checked package id (Android) or track id (iOS), or none.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/DevicePlatform.h"

namespace ZUV::AppStore {

class AccountInfo : public std::enable_shared_from_this<AccountInfo> {
public:
    using Result = std::function<void(const std::optional<std::string>&)>;
    // The developer pages' host on iOS (project configuration, https).
    static inline std::string ios_developer_url;

    AccountInfo(sq::platform::DevicePlatform platform, Result result);
    ~AccountInfo();

    Result result;
    sq::platform::DevicePlatform platform;

    void LoadMostImportantApp(const std::string& accountId);
    // The page address for an account id; empty for an id that is no account path.
    std::string AccountPageURL(const std::string& accountId) const;

private:
    void Answer(const std::optional<std::string>& id);
    uint64_t operation_ = 0;
};

}  // namespace ZUV::AppStore

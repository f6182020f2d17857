/*
 * Checks the services that touch the operating system: opening web addresses, working out the
 * language, choosing the cache folder, naming the platform and telling whether there is a network.
 * A map takes the place of the environment and a recorder that of the launcher, so those results
 * do not depend on the machine. The launcher and the overrides outlast a call, so a test that sets
 * one clears it in its last steps.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/DeviceFolders.h"
#include "platform/DeviceLanguage.h"
#include "platform/DevicePlatform.h"
#include "platform/NetworkReachability.h"
#include "platform/UrlOpener.h"

namespace sq::platform {
namespace {

using Env = std::map<std::string, std::string>;
// The returned function keeps a reference to `env` and hands out pointers into its strings, so the
// map must outlive each use. A temporary map passed straight to Lookup lasts until the end of the
// full expression, which covers the call. An absent name gives null, as getenv does.
auto Lookup(const Env& env) {
    return [&env](const char* n) -> const char* {
        auto it = env.find(n);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

TEST(UrlOpener, OpensOnlyWebAddressesThroughTheOpenerWithoutAShell) {
    std::vector<std::vector<std::string>> launched;
    UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    EXPECT_TRUE(UrlOpener::Open("https://example.test/policy?a=1&b=$(reboot)"));
    EXPECT_TRUE(UrlOpener::Open("http://example.test/terms"));
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://",
                            "-https://example.test", "https://example.test/\n--x", "mailto:a@b"})
        EXPECT_FALSE(UrlOpener::Open(bad)) << bad;
    // One launch for each accepted address also shows that no refused one reached the launcher.
    ASSERT_EQ(launched.size(), 2u);
    // The address is one argument of its own; nothing parses it as a command line.
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://example.test/policy?a=1&b=$(reboot)"}));
    UrlOpener::SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(UrlOpener::Open("https://example.test"));
    UrlOpener::SetLauncher(nullptr);
}

TEST(DeviceLanguage, ReadsTheMessageLocaleInTheCLibraryOrder) {
    // LC_ALL beats LANG, so ru_RU with pt_BR.UTF-8 gives "pt". Of LANGUAGE "sv:de" the first entry
    // counts, but with LANG "C" the list is ignored and "en" comes out. With nothing set the code
    // is empty, not "en".
    struct Case {
        Env env;
        std::string code, name;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de", "German"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "fr", "French"},
        {{{"LANG", "ru_RU"}, {"LC_ALL", "pt_BR.UTF-8"}}, "pt", "Portuguese"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "sv:de"}}, "sv", "Swedish"},
        {{{"LANG", "C"}, {"LANGUAGE", "sv"}}, "en", "English"},
        {{{"LANG", "C.UTF-8"}}, "en", "English"},
        {{{"LANG", "sr_RS@latin"}}, "sr", "SerboCroatian"},
        {{{"LANG", "xx_YY"}}, "xx", "Unknown"},
        {{}, "", "Unknown"},
    };
    for (const Case& c : cases) {
        const std::string code = DeviceLanguage::CodeFromEnvironment(Lookup(c.env));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(DeviceLanguage::NameForCode(code), c.name) << code;
    }
    DeviceLanguage::SetOverride("it");
    EXPECT_EQ(DeviceLanguage::Name(), "Italian");
    DeviceLanguage::SetOverride(std::nullopt);
}

TEST(DeviceServices, FoldersPlatformAndReachability) {
    EXPECT_EQ(DeviceFolders::DefaultCachePath(Lookup({{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}})),
              "/c/seaquarry");
    EXPECT_EQ(DeviceFolders::DefaultCachePath(Lookup({{"HOME", "/h"}})), "/h/.cache/seaquarry");
    EXPECT_EQ(DeviceFolders::DefaultCachePath(Lookup({})), "");

    EXPECT_EQ(Device::Platform(), DevicePlatform::Android) << "the desktop runs as the mobile device";
    DevicePlatform p{};
    EXPECT_TRUE(Device::Parse("ios", p));
    EXPECT_EQ(p, DevicePlatform::IOS);
    EXPECT_TRUE(Device::Parse("Desktop", p));
    EXPECT_EQ(p, DevicePlatform::Desktop);
    EXPECT_FALSE(Device::Parse("windows", p));

    NetworkReachability::SetOverride(false);
    EXPECT_FALSE(NetworkReachability::IsReachable());
    NetworkReachability::SetOverride(true);
    EXPECT_TRUE(NetworkReachability::IsReachable());
    NetworkReachability::SetOverride(std::nullopt);
    // Without an override the answer must equal the interface check, whichever way that turns out,
    // so this holds with or without a network.
    EXPECT_EQ(NetworkReachability::IsReachable(), NetworkReachability::AnyInterfaceUp());
}

}  // namespace
}  // namespace sq::platform

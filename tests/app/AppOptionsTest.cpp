/*
 * Feeds the option parser hand-made argument lists and a fake environment, so the results do not
 * depend on the variables of the machine running the tests. Successful parses are checked through
 * the options they fill, refused ones through the text of the error. Between them the tests pin
 * down both spellings of a value, the defaults, the folder lookup, the limits of numbers and the
 * precedence of help.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/AppOptions.h"

namespace sq::app {
namespace {

struct Env {
    std::map<std::string, std::string> vars;
    // The lookup captures this, so the Env must outlive it. A temporary as in Env{}.lookup() is
    // enough inside one call expression, because it lives until that whole expression ends. A
    // missing name gives null, while a variable set to nothing gives an empty string, and the
    // parser has to handle both.
    EnvLookup lookup() const {
        return [this](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    }
};

TEST(AppOptions, ReadsEveryFlagInBothForms) {
    Env env{{{"HOME", "/home/diver"}}};
    // Values come both as the next argument ("--frames 600") and after an equals sign
    // ("--seconds=2.5"). The seed is the largest 64-bit unsigned value, which a signed or
    // floating-point parse would not keep exactly.
    auto p = ParseAppOptions(
        {"--headless", "--frames", "600", "--seconds=2.5", "--report-fps", "--data-dir", "saves",
         "--size=720x1280", "--vsync", "--fps-cap=0", "--seed", "18446744073709551615"},
        env.lookup());
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 600);
    EXPECT_DOUBLE_EQ(p.options.seconds, 2.5);
    EXPECT_TRUE(p.options.reportFps);
    EXPECT_EQ(p.options.dataDir, "saves");
    EXPECT_EQ(p.options.width, 720);
    EXPECT_EQ(p.options.height, 1280);
    EXPECT_TRUE(p.options.vsync);
    EXPECT_EQ(p.options.fpsCap, 0) << "0 lifts the cap";
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);

    // A second, nearly empty command line shows the defaults: 0 frames when no count is given, and
    // a cap of 60, distinct from the explicit 0 above.
    p = ParseAppOptions({"--screenshot", "shot.png"}, env.lookup());
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.screenshot, "shot.png");
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.frames, 0);
    EXPECT_EQ(p.options.fpsCap, 60);
    EXPECT_FALSE(p.options.seed.has_value()) << "none: a new seed each run";
}

TEST(AppOptions, TheDataFolderDefaultsToTheUsersDataDirectory) {
    EXPECT_EQ(ParseAppOptions({}, Env{{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/d"}}}.lookup())
                  .options.dataDir,
              "/x/data/seaquarry");
    // An empty XDG_DATA_HOME counts as unset, so the folder is built from HOME instead of becoming
    // "/seaquarry".
    EXPECT_EQ(ParseAppOptions({}, Env{{{"XDG_DATA_HOME", ""}, {"HOME", "/home/d"}}}.lookup()).options.dataDir,
              "/home/d/.local/share/seaquarry");
    // With neither variable there is no folder to fall back on, so the parse fails and points at
    // the flag that helps. Giving that flag makes the same empty environment acceptable.
    auto none = ParseAppOptions({}, Env{}.lookup());
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.error.find("--data-dir"), std::string::npos);
    EXPECT_TRUE(ParseAppOptions({"--data-dir", "here"}, Env{}.lookup()).ok);
}

TEST(AppOptions, BadArgumentsAreRefusedWithAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Each row pairs a command line with a fragment its error must contain. Several sit right at
    // an edge: "--frames --headless" must not take the next flag as its value, "12x" must not pass
    // as 12, "inf" is refused although it can be read as a floating-point number, and the seed
    // ending in 616 is one above the maximum.
    const Case cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"headless"}, "unknown option"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "--headless"}, "--frames needs"},
        {{"--frames", "0"}, "above 0"},
        {{"--frames", "12x"}, "\"12x\""},
        {{"--frames", "-3"}, "above 0"},
        {{"--seconds", "soon"}, "\"soon\""},
        {{"--seconds", "-1"}, "above 0"},
        {{"--seconds", "inf"}, "seconds"},
        {{"--screenshot"}, "needs a file name"},
        {{"--screenshot="}, "needs a file name"},
        {{"--headless", "--screenshot", "a.png"}, "cannot be combined with --headless"},
        {{"--size", "big"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "64 to 16384"},
        {{"--headless=yes"}, "takes no value"},
        {{"--platform", "windows"}, "Android, iOS or Desktop"},
        {{"--network", "maybe"}, "on or off"},
        {{"--fps-cap", "-1"}, "\"-1\""},
        {{"--fps-cap", "fast"}, "frames per second"},
        {{"--country-lookup", "http://geo.test/"}, "https"},
        {{"--seed"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "\"-1\""},
        {{"--seed", "18446744073709551616"}, "0 to 18446744073709551615"},
        {{"--seed=0x10"}, "\"0x10\""},
    };
    // HOME is set so that a missing data folder cannot be the reason for a refusal.
    Env env{{{"HOME", "/h"}}};
    for (const Case& c : cases) {
        auto p = ParseAppOptions(c.args, env.lookup());
        EXPECT_FALSE(p.ok) << c.args[0];
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
        EXPECT_NE(p.error.find("--help"), std::string::npos) << p.error;
    }
}

TEST(AppOptions, DeviceOptionsAndTheCacheFolder) {
    Env env{{{"HOME", "/home/d"}}};
    auto p = ParseAppOptions({"--platform=ios", "--network", "off", "--country-lookup", "https://geo.test/",
                              "--ca-file", "ca.pem"},
                             env.lookup());
    ASSERT_TRUE(p.ok) << p.error;
    // The name is accepted in lower case and stored in one fixed spelling, "iOS".
    EXPECT_EQ(p.options.platform, "iOS");
    EXPECT_EQ(p.options.network, 0);
    EXPECT_EQ(p.options.countryLookup, "https://geo.test/");
    EXPECT_EQ(p.options.caFile, "ca.pem");
    EXPECT_EQ(p.options.cacheDir, "/home/d/.cache/seaquarry");
    auto d = ParseAppOptions({}, env.lookup());
    EXPECT_EQ(d.options.platform, "") << "empty: the setting decides";
    // Without the flag the value is -1, which keeps "not given" apart from the 0 that "off"
    // stores.
    EXPECT_EQ(d.options.network, -1);
    EXPECT_EQ(ParseAppOptions({"--cache-dir", "c"}, env.lookup()).options.cacheDir, "c");
}

TEST(AppOptions, HelpWinsAndTheUsageListsEveryFlag) {
    // The environment is empty, which alone fails a parse for want of a data folder; with help
    // asked for, the result is still ok.
    auto p = ParseAppOptions({"--frames", "3", "--help"}, Env{}.lookup());
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.options.help);
    for (const char* flag :
         {"--headless", "--frames", "--seconds", "--screenshot", "--report-fps", "--fps-cap", "--data-dir",
          "--help", "--platform", "--network", "--cache-dir", "--country-lookup", "--ca-file", "--seed"})
        EXPECT_NE(Usage().find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace sq::app

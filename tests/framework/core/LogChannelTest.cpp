/*
 * Checks the text and the on/off rules of the debug log channels, and how caught exceptions are
 * put into words. Whether a channel writes is decided first by its override, then by its default,
 * which depends on the build kind or on the settings. The tests write through ZUVDebugExtensions
 * and compare whole lines from the captured log, so a change to a tag or separator fails here.
 */
#include <filesystem>
#include <stdexcept>

#include "FrameworkTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "framework/core/ArgumentException.h"
#include "framework/core/CatchedException.h"
#include "framework/core/NextFrameCall.h"

using namespace ZUV;
using Strings = std::vector<std::string>;

struct LogChannelTest : ZUV::test::FrameworkTest {};

TEST_F(LogChannelTest, TagsAreExact) {
    struct Case {
        ZUVDebug channel;
        const char* tag;
    } cases[] = {
        {ZUVDebug::Game, "ZUV Game \xE2\x96\xBA "},
        {ZUVDebug::ADS, "ZUV ADS \xE2\x96\xBA "},
        {ZUVDebug::Audio, "ZUV Audio \xE2\x96\xBA "},
        {ZUVDebug::Analytics, "ZUV Analytics \xE2\x96\xBA "},
        {ZUVDebug::AssetBundles, "ZUV AssetBundles \xE2\x96\xBA "},
        {ZUVDebug::SceneLoader, "ZUV SceneLoader \xE2\x96\xBA "},
        {ZUVDebug::Localization, "ZUV Localization \xE2\x96\xBA "},
        {static_cast<ZUVDebug>(5), "ZUV 5 \xE2\x96\xBA "},
    };
    // The last case is a value with no named channel: its tag falls back to the number, here 5.
    for (auto& c : cases)
        EXPECT_EQ(ZUVDebugExtensions::GetTag(c.channel), c.tag);
    // The colour is passed without its \"#\", which is added here, and the marker belongs inside
    // the bold part.
    EXPECT_EQ(ZUVDebugExtensions::GetColoredTag("ZUV ADS", "0CB307"),
              "<color=#0CB307><b>ZUV ADS \xE2\x96\xBA </b></color>");
}

TEST_F(LogChannelTest, ReleaseBuildWritesOnlyWarningsErrorsAndExceptionsByDefault) {
    // The fixture has set a release build, where only the plain Log call is silenced; Game is off
    // by default, yet its warning and error get through.
    ZUVDebugExtensions::Log(ZUVDebug::Game, "hidden");
    ZUVDebugExtensions::Warning(ZUVDebug::Game, "careful");
    ZUVDebugExtensions::Error(ZUVDebug::Game, "broken");
    ZUVDebugExtensions::Exception(ZUVDebug::ADS, "Show rewarded", std::runtime_error("no fill"));
    EXPECT_TRUE(Lines(sq::LogType::Log).empty());
    EXPECT_EQ(Lines(sq::LogType::Warning), Strings{"ZUV Game \xE2\x96\xBA careful"});
    EXPECT_EQ(Lines(sq::LogType::Error), Strings{"ZUV Game \xE2\x96\xBA broken"});
    // The line is built from the tag, the given context, the exception's type, \" - \" and its
    // message.
    EXPECT_EQ(Lines(sq::LogType::Exception),
              Strings{"ZUV ADS \xE2\x96\xBA Show rewarded std::runtime_error - no fill"});
}

TEST_F(LogChannelTest, ChannelDefaultsAndSwitches) {
    // Audio and SceneLoader take their default from these settings, so their two columns are
    // equal; the build kind has no say in them.
    UseResources("settings-off");  // audio_controller_debug on, scene_loader_debug off
    auto enabled = [](ZUVDebug c) { return ZUVDebugExtensions::IsEnabled(c); };
    struct Case {
        ZUVDebug channel;
        bool release, development;
    } defaults[] = {
        {ZUVDebug::Game, false, true},         {ZUVDebug::ADS, false, true},
        {ZUVDebug::Audio, true, true},         {ZUVDebug::Analytics, false, false},
        {ZUVDebug::AssetBundles, false, true}, {ZUVDebug::SceneLoader, false, false},
        {ZUVDebug::Localization, false, true},
    };
    // The order matters: the loop ends with a development build, and the rest of the test compares
    // against the development column.
    for (bool dev : {false, true}) {
        DevelopmentBuild::Set(dev);
        for (auto& c : defaults)
            EXPECT_EQ(enabled(c.channel), dev ? c.development : c.release)
                << ZUVDebugExtensions::ChannelName(c.channel) << " dev=" << dev;
    }

    // Both overrides go against the development default, Game being on and Analytics off, so
    // neither check could pass by the default alone.
    ZUVDebugExtensions::SetEnabled(ZUVDebug::Game, false);
    ZUVDebugExtensions::SetEnabled(ZUVDebug::Analytics, true);
    EXPECT_FALSE(enabled(ZUVDebug::Game));
    EXPECT_TRUE(enabled(ZUVDebug::Analytics));
    ZUVDebugExtensions::Log(ZUVDebug::Game, "off");
    ZUVDebugExtensions::Log(ZUVDebug::Analytics, "on");
    EXPECT_EQ(Lines(sq::LogType::Log), Strings{"ZUV Analytics \xE2\x96\xBA on"});

    // The hidden menu's toggle: on forces every channel on, off returns each to its default.
    EXPECT_FALSE(ZUVDebugExtensions::DebugToggleIsOn());
    // Forces on even Game, which was switched off explicitly above.
    ZUVDebugExtensions::SetDebugToggle(true);
    EXPECT_TRUE(ZUVDebugExtensions::DebugToggleIsOn());
    for (auto& c : defaults)
        EXPECT_TRUE(enabled(c.channel));
    ZUVDebugExtensions::SetDebugToggle(false);
    for (auto& c : defaults) {
        // 0 means no override. Switching off clears the overrides and does not bring back earlier
        // ones, so Game ends at its default, on, although it was forced off before the toggle was
        // used.
        EXPECT_EQ(ZUVDebugExtensions::GetOverride(c.channel), 0);
        EXPECT_EQ(enabled(c.channel), c.development);
    }
}

TEST_F(LogChannelTest, HiddenMenuToggleSwitchesEveryChannel) {
    // Forced off first, so the later 0 shows that the toggle cleared this override instead of
    // restoring it.
    ZUVDebugExtensions::SetEnabled(ZUVDebug::ADS, false);
    sq::Toggle* toggle =
        ZUVDebugExtensions::AddDebugToggleToHiddenMenu(&sq::GameObject::Create("menu")->transform());
    EXPECT_EQ(toggle->gameObject().name(), "Debug ZUV");
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(ZUVDebugExtensions::IsEnabled(ZUVDebug::ADS));
    EXPECT_TRUE(ZUVDebugExtensions::IsEnabled(ZUVDebug::Analytics));
    toggle->SetIsOn(false);
    EXPECT_EQ(ZUVDebugExtensions::GetOverride(ZUVDebug::ADS), 0);  // back to its default, not forced off

    ZUVDebugExtensions::SetEnabled(ZUVDebug::Game, true);  // shown on when Game is forced on
    // The new toggle takes its starting state from what is already forced, and it is created even
    // without a parent.
    EXPECT_TRUE(ZUVDebugExtensions::AddDebugToggleToHiddenMenu(nullptr)->isOn());
}

TEST_F(LogChannelTest, LogWithTargetPutsItsTypeNameBetweenTagAndMessage) {
    DevelopmentBuild::Set(true);
    Utility::NextFrameCall* agent = Utility::NextFrameCall::CheckAgent();
    // The target's type name is written with dots, as registered, unlike the C++ names in
    // exception lines. No separator is added after it, so the message brings its own colon.
    ZUVDebugExtensions::Log(ZUVDebug::Game, *agent, ": drained");
    EXPECT_EQ(Lines(sq::LogType::Log), Strings{"ZUV Game \xE2\x96\xBA ZUV.Utility.NextFrameCall: drained"});
}

TEST_F(LogChannelTest, CatchedExceptionComposesPrefixTypeAndMessage) {
    // The type name and what() of this exception differ between standard libraries, so the
    // expected text is built from the object itself. The separate check for \"filesystem_error\"
    // keeps that comparison from passing on a useless name.
    std::filesystem::filesystem_error notFound("cannot open", "Textures/icon.png",
                                               std::make_error_code(std::errc::no_such_file_or_directory));
    struct Case {
        std::exception_ptr failure;
        std::string expected;
    } cases[] = {
        {std::make_exception_ptr(notFound),
         "Read texture " + Utility::ExceptionTypeName(notFound) + " - " + notFound.what()},
        {std::make_exception_ptr(Utility::ArgumentNullException("callback")),
         "Read texture ZUV::Utility::ArgumentNullException - Value cannot be null. (Parameter 'callback')"},
        {std::make_exception_ptr(42), "Read texture int - "},
    };
    EXPECT_NE(Utility::ExceptionTypeName(notFound).find("filesystem_error"), std::string::npos);
    // Something thrown that is not a std::exception, like the 42, has a type name but no message,
    // so its text ends right after the dash.
    for (auto& c : cases) {
        Utility::CatchedException wrapped("Read texture", c.failure);
        EXPECT_EQ(wrapped.message(), c.expected);
        EXPECT_EQ(wrapped.stackTrace(), "\n^^^");
        // Compares the pointers, so the wrapper must hold the same exception object and not a
        // copy.
        EXPECT_EQ(wrapped.e(), c.failure);
    }
    // Wrapping a wrapper keeps its trace under the new marker.
    Utility::CatchedException outer(
        "Outer", std::make_exception_ptr(Utility::CatchedException("Inner", cases[0].failure)));
    // Each wrapping adds one marker in front of the trace it finds: the inner wrapper has one, the
    // outer one two.
    EXPECT_EQ(outer.stackTrace(), "\n^^^\n^^^");
    EXPECT_EQ(outer.message(), "Outer ZUV::Utility::CatchedException - Inner " +
                                   Utility::ExceptionTypeName(notFound) + " - " + notFound.what());
}

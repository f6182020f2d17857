/*
 * Checks how the framework settings are loaded and how the startup hooks run under them. The
 * settings load on first use, fall back to code defaults when the resource root holds no asset,
 * and stay cached until they are unloaded or the engine is reset. The startup tests register named
 * hooks for two stages, run the stages and compare the order, the failure count and the log. Both
 * halves meet in AwakeStatic::enabled(), which answers true until the settings are loaded, so the
 * order of calls inside a test matters.
 */
#include <fstream>
#include <set>
#include <stdexcept>

#include "FrameworkTest.h"
#include "engine/resources/JsonWriter.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/ZUVSettings.h"

using namespace ZUV;
using Strings = std::vector<std::string>;

struct SettingsTest : ZUV::test::FrameworkTest {};

TEST_F(SettingsTest, MissingResourceGivesTheDefaultsSilently) {
    ZUVSettingsData& s = ZUVSettings::settings();
    EXPECT_TRUE(log->Entries().empty());
    EXPECT_EQ(s.first_scene_name, "MainMenu");
    // Asserted and not merely expected, because the next check reads index 2.
    ASSERT_EQ(s.audio_groups.size(), 3u);
    EXPECT_FLOAT_EQ(s.audio_groups[2].volume_multiplier, 0.3f);
    // The largest 32-bit unsigned value, which would not fit a signed int of that size.
    EXPECT_EQ(s.custom_global_assets_version, 4294967295u);
    EXPECT_TRUE(AwakeStatic::enabled());
    EXPECT_EQ(&ZUVSettings::settings(), &s);  // loaded once
}

TEST_F(SettingsTest, AwakeStaticFollowsTheSettingsOnlyOnceTheyAreLoaded) {
    UseResources("settings-off");
    EXPECT_TRUE(AwakeStatic::enabled());  // nothing touched the settings yet
    // This call does the loading; from here on enabled() reports the flag read from the asset.
    EXPECT_FALSE(ZUVSettings::settings().static_awake_initialization);
    EXPECT_FALSE(AwakeStatic::enabled());
    EXPECT_TRUE(ZUVSettings::settings().audio_controller_debug);
    EXPECT_EQ(ZUVSettings::settings().first_scene_name, "MainMenu");  // absent: code default
    EXPECT_TRUE(log->Entries().empty());
}

// A test over a root without the asset once left the defaults in place for the next test's root.
TEST_F(SettingsTest, AnEngineResetForgetsTheDefaultsSoTheNextRootsAssetIsRead) {
    // Caches the defaults first, so that the reset has something to forget.
    EXPECT_TRUE(ZUVSettings::settings().static_awake_initialization);  // defaults: no asset here
    sq::Engine::Reset();
    sq::Resources::SetRoot(std::string(SQ_TEST_DATA_DIR) + "/settings-off");
    EXPECT_FALSE(ZUVSettings::settings().static_awake_initialization);
    EXPECT_FALSE(AwakeStatic::enabled());
}

TEST_F(SettingsTest, ShippedSettingsReadCleanlyAndNameOnlyKnownFields) {
    sq::Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
    ZUVSettings::Unload();
    ZUVSettingsData& s = ZUVSettings::settings();
    // The streamed Entries()[0] is evaluated only when the expectation fails, which means that at
    // least one entry exists.
    EXPECT_TRUE(log->Entries().empty()) << log->Entries()[0].message;
    // The empty log is not proof enough, as a missing asset gives the defaults silently too.
    ASSERT_NE(sq::Resources::NameOf(&s), nullptr);  // the asset, not the fallback

    std::ifstream file(std::string(SQ_CONTENT_DIR) + "/resources/ProjectSettings.json");
    sq::Json authored = sq::Json::parse(file);
    // Writing the loaded object back yields the names of its real fields, so a misspelt key in the
    // authored file has no counterpart here.
    sq::Json fields = sq::WriteJson(s);
    for (auto& [key, value] : authored.items()) {
        if (key != "$type") {
            EXPECT_TRUE(fields.contains(key)) << key << " is no field of ZUVSettingsData";
        }
    }
    EXPECT_TRUE(AwakeStatic::enabled());
}

struct StartupTest : ZUV::test::FrameworkTest {
    // Static because the hooks are built without a fixture pointer. It therefore outlives each
    // test and is emptied in SetUp.
    static inline Strings ran;
    void SetUp() override {
        FrameworkTest::SetUp();
        ran.clear();
    }
    // A switchable hook calls Done before it records its name. With static awake switched off in
    // the settings, Done throws, so the name never reaches ran and the stage logs the skip as an
    // exception.
    static AwakeStatic::Hook Hook(std::string name, bool switchable = false) {
        return [name, switchable] {
            if (switchable) AwakeStatic::Done(name);
            ran.push_back(name);
        };
    }
};

TEST_F(StartupTest, EachStageRunsItsHooksOnceAndAFailingHookDoesNotStopTheOthers) {
    AwakeStatic::Register(StartupStage::BeforeFirstScene, "LoadingManager.Initialization", Hook("loading"));
    AwakeStatic::Register(StartupStage::AfterFirstScene, "PauseManager.StaticAwake", Hook("pause"));
    AwakeStatic::Register(StartupStage::AfterFirstScene, "Broken.Init",
                          [] { throw std::runtime_error("no SDK"); });
    AwakeStatic::Register(StartupStage::AfterFirstScene, "InitLocalization.Init", Hook("localization"));

    EXPECT_EQ(AwakeStatic::RunStage(StartupStage::BeforeFirstScene), 0);
    EXPECT_EQ(ran, Strings{"loading"});
    // The result counts the hooks that failed: one of three here, and the hook registered after
    // the broken one still ran.
    EXPECT_EQ(AwakeStatic::RunStage(StartupStage::AfterFirstScene), 1);
    EXPECT_EQ(ran, (Strings{"loading", "pause", "localization"}));
    EXPECT_EQ(Lines(sq::LogType::Exception), Strings{"AwakeStatic Broken.Init std::runtime_error - no SDK"});

    EXPECT_EQ(AwakeStatic::RunStage(StartupStage::AfterFirstScene), 0);  // once per run
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(Lines(sq::LogType::Warning).size(), 1u);
}

TEST_F(StartupTest, SwitchedOffSettingsSkipTheFrameworkHooksOnly) {
    UseResources("settings-off");
    // The settings have to be read in this stage: until then enabled() is true, and the pause hook
    // of the next stage would run.
    AwakeStatic::Register(StartupStage::BeforeFirstScene, "SplashMovie.Play", [] {
        (void)ZUVSettings::settings().splash_video_path;  // the first stage reads the settings
        ran.push_back("splash");
    });
    AwakeStatic::Register(StartupStage::AfterFirstScene, "PauseManager.StaticAwake", Hook("pause", true));
    // Not switchable, so it never asks Done and runs whatever the settings say.
    AwakeStatic::Register(StartupStage::AfterFirstScene, "AttributionProvider.Init", Hook("attribution"));
    AwakeStatic::RunStage(StartupStage::BeforeFirstScene);
    AwakeStatic::RunStage(StartupStage::AfterFirstScene);
    EXPECT_EQ(ran, (Strings{"splash", "attribution"}));
    EXPECT_EQ(Lines(sq::LogType::Exception),
              Strings{"AwakeStatic PauseManager.StaticAwake ZUV::SkipAwakeStatic - by ZUV Settings."});
}

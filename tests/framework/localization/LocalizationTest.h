#pragma once
// A fresh engine, framework and localization per test, the log captured, the preference
// store empty and in memory, and a device that reports what the test says. Resources come
// from this folder's data/ (English and Russian text files, no settings asset: the settings
// are the code defaults, which the tests change).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LoadableLangText.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/RegisterLocalizationTypes.h"

namespace ZUV::test {

using Localization::Language;

struct LocalizationTest : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();

    void SetUp() override {
        sq::Engine::Reset();
        RegisterFrameworkCoreTypes();
        Localization::RegisterLocalizationTypes();
        sq::Resources::SetRoot(SQ_TEST_DATA_DIR);
        ZUVSettings::Unload();
        ZUVDebugExtensions::ClearOverrides();
        DevelopmentBuild::Set(false);
        Utility::NextFrameCall::Clear();
        sq::PlayerPrefs::DeleteAll();
        LocalizationManager::Reset();
        Device(Language::English);
        sq::Debug::AddSink(log);
    }
    void TearDown() override {
        sq::Debug::RemoveSink(log);
        LocalizationManager::Reset();
        Localization::LocalizationStorage::OnLanguageLoaded().Clear();
        Localization::LoadableLangText::SetEnvironment({});
        Localization::Languages::SetDeviceLanguageSource({});
        Utility::NextFrameCall::Clear();
        sq::PlayerPrefs::DeleteAll();
        sq::Engine::Reset();
        sq::Resources::ClearCache();
        ZUVSettings::Unload();
    }

    static ZUVSettingsData& Settings() { return ZUVSettings::settings(); }
    // The device's engine language number (and, on Android, its locale's language name).
    static void Device(int32_t code, bool android = false, std::optional<std::string> locale = {}) {
        Localization::Languages::SetDeviceLanguageSource(
            {[code] { return code; }, [locale] { return locale; }, [android] { return android; }});
    }
    static void Device(Language lang) { Device(int32_t(lang)); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(1.0f / 60.0f);
    }
    size_t Count(sq::LogType type, std::string_view text) const {
        size_t n = 0;
        for (auto& e : log->Entries())
            n += e.type == type && e.message.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace ZUV::test

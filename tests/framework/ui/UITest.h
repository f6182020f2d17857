/*
 * Resets the static engine, view and ad state on both sides of a test, so that nothing passes from
 * one test to the next. SetUp registers the component types after the engine reset and attaches
 * the log sink last. Tests then advance time with Frames and look up messages with Count.
 */
#pragma once
// A fresh engine and service UI per test, the log captured. Resources are the shipped
// content (the warning panel and notice templates).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/EngineTypes.h"
#include "engine/resources/Resources.h"
#include "framework/ads/AdsInterop.h"
#include "framework/audio/RegisterAudioTypes.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/core/ZUVSettings.h"
#include "framework/ui/OrderedViewsManager.h"
#include "framework/ui/RegisterUITypes.h"

namespace ZUV::test {

struct UITest : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();

    void SetUp() override {
        sq::Engine::Reset();
        sq::RegisterEngineTypes();
        RegisterFrameworkCoreTypes();
        Audio::RegisterAudioTypes();  // the templates' buttons click
        UI::RegisterUITypes();
        sq::Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        ZUVSettings::Unload();
        DevelopmentBuild::Set(false);
        OrderedViewsManager::Reset();
        ADS::Core::AdsInterop::ResetState();
        sq::Time::SetTimeScale(1);
        sq::Debug::AddSink(log);
    }
    void TearDown() override {
        // Detached first, so that messages from the cleanup are not captured.
        sq::Debug::RemoveSink(log);
        OrderedViewsManager::Reset();
        ADS::Core::AdsInterop::ResetState();
        Utility::NextFrameCall::Clear();
        sq::Time::SetTimeScale(1);
        sq::Engine::Reset();
        sq::Resources::ClearCache();
        ZUVSettings::Unload();
    }
    // Steps are a fixed 1/60 s, independent of real time: 12 frames are 0.2 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(1.0f / 60.0f);
    }
    // Counts entries of exactly this type that contain `text` anywhere; an empty text matches each
    // entry of the type.
    size_t Count(sq::LogType type, std::string_view text) const {
        size_t n = 0;
        for (auto& e : log->Entries())
            n += e.type == type && e.message.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace ZUV::test

#pragma once
// A fresh engine and framework state per test, with the log captured. Resources come from
// this folder's data/ (which has no ProjectSettings, so the settings are the code defaults).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"

namespace ZUV::test {

struct FrameworkTest : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();

    void SetUp() override {
        sq::Engine::Reset();
        RegisterFrameworkCoreTypes();
        UseResources("");
        ZUVDebugExtensions::ClearOverrides();
        DevelopmentBuild::Set(false);
        Utility::NextFrameCall::Clear();
        AwakeStatic::Reset();
        sq::Debug::AddSink(log);
    }
    void TearDown() override {
        sq::Debug::RemoveSink(log);
        Utility::NextFrameCall::Clear();
        sq::Engine::Reset();
        sq::Resources::ClearCache();
        ZUVSettings::Unload();
    }

    // A subfolder of data/ as the resources root; the settings load again from there.
    static void UseResources(const std::string& sub) {
        sq::Resources::SetRoot(sub.empty() ? std::string(SQ_TEST_DATA_DIR)
                                           : std::string(SQ_TEST_DATA_DIR) + "/" + sub);
        ZUVSettings::Unload();
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(dt);
    }
    // Lines of one kind, in order.
    std::vector<std::string> Lines(sq::LogType type) const {
        std::vector<std::string> out;
        for (auto& e : log->Entries())
            if (e.type == type) out.push_back(e.message);
        return out;
    }
};

}  // namespace ZUV::test

#pragma once
// The framework scene flow over empty scenes: "Start" (loaded first), "A" and "Map", with the
// shipped content (the "FadeScreen" template and ProjectSettings: 0.5 s transitions, first
// scene "Map"). The SceneLoader channel is on so its lines can be checked.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/EngineTypes.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/scenes/RegisterSceneTypes.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/ServiceFade.h"
#include "tests/framework/core/FrameworkTest.h"

namespace ZUV::test {

using SceneManagement::SceneLoaderBase;
using SceneManagement::ServiceFade;

struct SceneFlowTest : FrameworkTest {
    std::vector<float> progress;
    int obscured = 0;
    sq::ScopedConnection progressLink;

    void SetUp() override {
        FrameworkTest::SetUp();
        sq::RegisterEngineTypes();
        RegisterSceneTypes();
        SceneLoaderBase::ResetForTests();
        sq::Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        ZUVSettings::Unload();
        ZUVDebugExtensions::SetEnabled(ZUVDebug::SceneLoader, true);
        sq::SceneManager::SetBuildScenes({"Start", "A", "Map"});
        sq::SceneManager::SetProvider([](const std::string& name, sq::Scene&) {
            const auto& s = sq::SceneManager::BuildScenes();
            return std::find(s.begin(), s.end(), name) != s.end();
        });
        sq::SceneManager::LoadScene("Start");
        Frames(1);
        progressLink =
            SceneLoaderBase::OnLoadProgressChange().Connect([this](float p) { progress.push_back(p); });
        SceneLoaderBase::OnScreenObscured() += Utility::Action(this, [this] { ++obscured; });
    }
    void TearDown() override {
        progressLink.Disconnect();
        SceneLoaderBase::ResetForTests();
        FrameworkTest::TearDown();
    }

    static std::string Active() {
        sq::Scene* s = sq::SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
    // Frames until the loader is idle; false after `max`.
    static bool UntilIdle(int max = 600) {
        for (int i = 0; i < max && SceneLoaderBase::IsLoadingLevel(); ++i)
            Frames(1);
        return !SceneLoaderBase::IsLoadingLevel();
    }
    bool Logged(const std::string& line, sq::LogType type = sq::LogType::Log) const {
        return log->Contains(line, type);
    }
};

}  // namespace ZUV::test

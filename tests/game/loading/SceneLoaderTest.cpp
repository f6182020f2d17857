/*
 * Checks the conversion between scene names and enum values, and the signal that reports a change
 * of the active scene as a pair of such values. The engine runs with a provider that accepts every
 * scene and adds nothing, so no content is needed.
 */
#include "game/loading/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

using Game::Scenes;

TEST(GameSceneLoader, SceneNamesConvertIgnoringCaseAndListenersHearActiveSceneChanges) {
    EXPECT_EQ(Game::ToScenes("loadingscene"), Scenes::LoadingScene);
    EXPECT_EQ(Game::ToScenes("RateMeScene"), Scenes::RateMeScene);
    // Map is a loadable scene below but has no enum value, which is why the last change heard
    // there ends in None.
    EXPECT_EQ(Game::ToScenes("Map"), Scenes::None) << "a name that is no value";
    EXPECT_EQ(Game::SceneName(Scenes::Gameplay), "Gameplay");

    sq::Engine::Reset();
    sq::SceneManager::SetBuildScenes({"LoadingScene", "Gameplay", "Map"});
    sq::SceneManager::SetProvider([](const std::string&, sq::Scene&) { return true; });
    std::vector<std::pair<Scenes, Scenes>> heard;
    sq::Connection c =
        Game::SceneLoader::OnSceneLoaded([&](Scenes from, Scenes to) { heard.emplace_back(from, to); });
    for (const char* name : {"LoadingScene", "Gameplay", "Map"}) {
        sq::SceneManager::LoadScene(name);
        sq::Engine::Tick(1.0f / 60.0f);
    }
    // The test fixes the last pair and the presence of one other, not the exact number of changes
    // raised.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.back(), std::make_pair(Scenes::Gameplay, Scenes::None));
    EXPECT_TRUE(std::find(heard.begin(), heard.end(),
                          std::make_pair(Scenes::LoadingScene, Scenes::Gameplay)) != heard.end());
    EXPECT_EQ(Game::SceneLoader::GetCurrentScene(), Scenes::None);
    c.Disconnect();
    const size_t before = heard.size();
    sq::SceneManager::LoadScene("Gameplay");
    sq::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(heard.size(), before) << "no listener: nothing is raised";
    // The current scene can still be queried after the disconnect, so it does not depend on a
    // listener being present.
    EXPECT_EQ(Game::SceneLoader::GetCurrentScene(), Scenes::Gameplay);
    EXPECT_EQ(Game::SceneLoader::SceneLoadedListenerCount(), 0u);
    sq::Engine::Reset();
}

}  // namespace

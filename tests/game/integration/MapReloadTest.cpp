// A map reload where the content has no fade template: the map still reloads, uncovered.
#include "game/progression/MapProgressManager.h"
#include "game/progression/MapSwitchManager.h"
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

using MapManagerPackage::MapProgressManager;
using MapManagerPackage::MapSwitchManager;

class MapReload : public ReefScene {};

TEST_F(MapReload, WithoutTheFadeTemplateTheMapReloadsAtOnceAndSaysWhy) {
    Open();
    MapSwitchManager::StartLoadScene("Reef", false);  // the name a map switch remembers
    Frames(1);
    int loads = 0;
    ScopedConnection loaded = SceneManager::sceneLoaded().Connect([&](Scene*, LoadSceneMode) { ++loads; });
    MapSwitchManager::Reload();
    Frames(2);
    EXPECT_EQ(loads, 1);
    ASSERT_NE(Engine::FindObjectOfType<Game::GameController>(), nullptr);
    EXPECT_EQ(MapProgressManager::CurrentMapProgressType(), MapManagerPackage::MapProgressType::Play);
    EXPECT_EQ(Lines("Not found mapAssetDB by path = FadeCanvas", LogType::Error), 1u) << Errors();
}

}  // namespace
}  // namespace sq::test

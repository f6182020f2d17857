#pragma once
// Opens maps (gameplay scenes) by name behind the full-screen fade and remembers the map last
// opened in the saved state (MapSwitchState.CurrentScene), so the next start opens it again.
// Reload() is also how the game moves to the next level: the reloaded scene builds the level
// that is current by then.
//   MapSwitchManager::Load();            // once the saved state is read
//   MapSwitchManager::LoadStartScene();  // the saved map, or the default one
//
// A load never leaves the screen black: an empty name falls back to the active scene, a name
// that is not a loadable scene falls back to the default map (with an error line), and a load
// that still has nowhere to go logs and starts no fade.
#include <string>
#include <string_view>

namespace SaveManagerPackage {
struct MapSwitchState;
}

namespace MapManagerPackage {

class MapSwitchManager {
public:
    // Takes the saved map record; until then a fresh, unsaved one is used.
    static void Load();
    // The saved map, or the database's DefaultSceneName when none is saved or it is not loadable.
    static void LoadStartScene();
    // Remembers the name and loads it, after the fade-in when `isUseFade`.
    static void StartLoadScene(std::string_view sceneName, bool isUseFade);
    // Stores the name as the current map and loads it now (nothing for an empty name).
    static void LoadScene(std::string_view sceneName);
    // The map last asked for, again, with the fade.
    static void Reload();
    // The map after the one last asked for (see MapAssetDB::GetNextMapAsset), with the fade.
    static void LoadNextMap();

    // The scene of the last load request.
    static const std::string& MapSwitchName();
    static SaveManagerPackage::MapSwitchState& State();
    // Whether the scene list has that scene.
    static bool IsLoadable(std::string_view sceneName);

    // Tests: forgets the name, the pending fade and the saved record.
    static void ResetForTests();
};

}  // namespace MapManagerPackage

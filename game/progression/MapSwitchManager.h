#pragma once
// Stand-in until map switching lands: opens maps by scene name and remembers the map last
// opened in the saved state (MapSwitchState.CurrentScene), so the next start opens it again.
// It has the real surface; it loads at once instead of behind the map fade.
//   MapSwitchManager::Load();            // once the saved state is read
//   MapSwitchManager::LoadStartScene();  // the saved map, or the default one
#include <string>
#include <string_view>

namespace SaveManagerPackage {
struct MapSwitchState;
}

namespace MapManagerPackage {

class MapSwitchManager {
public:
    static constexpr std::string_view default_scene = "Map";

    static void Load();
    static void LoadStartScene();
    static void StartLoadScene(std::string_view sceneName, bool isUseFade);
    static void LoadScene(std::string_view sceneName);
    static void Reload();
    static void LoadNextMap();

    static const std::string& MapSwitchName();
    static SaveManagerPackage::MapSwitchState& State();
    static bool IsLoadable(std::string_view sceneName);
    static void ResetForTests();
};

}  // namespace MapManagerPackage

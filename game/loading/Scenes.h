#pragma once
// The game's scene names; a scene is loaded by the value's name.
#include <string_view>

namespace Game {

enum class Scenes { None = 0, LoadingScene = 1, RateMeScene = 2, Gameplay = 3, NewAdsDemo = 4 };

std::string_view SceneName(Scenes scene);
// Case-insensitive; a name that is no value gives None.
Scenes ToScenes(std::string_view name);

}  // namespace Game

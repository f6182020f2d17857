/*
 * Converts scene values to names and back through one table.
 */
#include "game/loading/Scenes.h"

#include <cctype>

namespace Game {

namespace {
// Indexed by the enum's value, so the order must match Scenes: Gameplay is 3 and kNames[3] is
// "Gameplay".
constexpr std::string_view kNames[] = {"None", "LoadingScene", "RateMeScene", "Gameplay", "NewAdsDemo"};
}

std::string_view SceneName(Scenes scene) {
    const int i = int(scene);
    // A value outside the table gives "None" rather than reading past its end.
    return i >= 0 && i < int(std::size(kNames)) ? kNames[i] : kNames[0];
}

Scenes ToScenes(std::string_view name) {
    for (int i = 0; i < int(std::size(kNames)); ++i) {
        const std::string_view n = kNames[i];
        // Equal lengths also keep name[k] in range below.
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(n[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        if (same) return Scenes(i);
    }
    return Scenes::None;
}

}  // namespace Game

#pragma once
// The progress of the map that is loaded: None -> StartMenu -> Play in the call that loads it,
// then Lose or Win when TryFinishMap finds the map's conditions met. Kept in memory only.
//   _changed = MapProgressManager::OnMapProgressTypeChanged().Connect([this](MapProgressType t) { ... });
#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace MapManagerPackage {

class MapAsset;

enum class MapProgressType : int32_t { None = 0, StartMenu = 1, Play = 2, Lose = 3, Win = 4 };

struct MapProgressState {
    bool IsMapStarted = false;
    bool IsMapFinished = false;
};

class MapProgressManager {
public:
    static sq::Event<MapProgressType>& OnMapProgressTypeChanged();
    static sq::Event<>& OnMapStarted();

    static MapProgressType CurrentMapProgressType();
    // The map asset of the loaded scene; none for a scene the map database does not list.
    static MapAsset* CurrentMapAsset();
    static const MapProgressState& CurrentMapProgressState();

    // Before the scene load: the scene's map asset, a fresh state, type None.
    static void Preload(std::string_view sceneName);
    // After the load request: StartMenu, then StartMap().
    static void PostLoad();
    // Started and playing; raises OnMapStarted.
    static void StartMap();

    // Once per map: Lose when a lose condition is ready, else Win when all win conditions are.
    static void TryFinishMap();
    static bool CanWin();
    static bool CanLose();
    static void Win();
    static void Lose();
    // Stores and announces a type that differs from the current one.
    static void ChangeMapProgressType(MapProgressType type);

    // Tests: back to type None with no map.
    static void ResetForTests();
};

}  // namespace MapManagerPackage

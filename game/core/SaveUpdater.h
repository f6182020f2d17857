#pragma once
// Brings a loaded save up to the layout this build writes. Called once at start-up by the
// loading scene, after the game state has been read.
#include <cstdint>

namespace SaveManagerPackage {

struct GeneralState;

class SaveUpdater {
public:
    // The layout version this build writes into a new tree.
    static constexpr int32_t CurrentSaveVersion = 0;

    // Updates the loaded tree of GameStateManager.
    static void TryUpdateSave();
    // The same rules on one record: a version of 0 or less steps to 1; a version that still
    // differs from CurrentSaveVersion logs "Need realize Updater to new version" and stays.
    static void TryUpdateSave(GeneralState& state);
};

}  // namespace SaveManagerPackage

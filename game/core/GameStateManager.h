#pragma once
// Holds the one saved tree for the whole run. The first call of GameState() loads it from the
// preference store (or makes a new one on first launch) and creates the AutoSaveController;
// later calls return the same tree, so references into it stay valid until the process ends.
#include <string_view>

#include "game/core/GameState.h"

namespace SaveManagerPackage {

class GameStateManager {
public:
    static SaveManagerPackage::GameState& GameState();

    // A stored text that does not read is moved here, and the game goes on with a new tree:
    // one bad save must not stop every later launch. Nothing reads this key back; it is there
    // to rescue the player's progress by hand.
    static constexpr std::string_view UnreadableSaveKey = "game_state_save_backup";

    // Tests only: forgets the tree (every reference into it dangles) so that the next
    // GameState() loads again, and restarts the auto-save spacing.
    static void ResetForTests();
};

}  // namespace SaveManagerPackage

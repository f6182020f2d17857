#pragma once
// Holds the one saved tree for the whole run. The first call of GameState() loads it from the
// preference store (or makes a new one on first launch) and creates the AutoSaveController;
// later calls return the same tree, so references into it stay valid until the process ends.
//
// A stored save that cannot be used whole is never lost: its text (or, for a row that is not
// text, its raw value) is copied under a backup key of its own before anything is written,
//   "game_state_save_backup-<UTC yyyymmdd-hhmmss>[-nnn]" (byte order is the order made),
// and the error line names that key. Backups never overwrite one another; the oldest beyond
// MaxBackups are deleted.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/GameState.h"

namespace SaveManagerPackage {

class GameStateManager {
public:
    static SaveManagerPackage::GameState& GameState();

    // The key earlier builds kept an unreadable save under; kept as it is, never written.
    static constexpr std::string_view UnreadableSaveKey = "game_state_save_backup";
    // Backups are this prefix with their time: "game_state_save_backup-20261224-031500".
    static constexpr std::string_view BackupKeyPrefix = "game_state_save_backup-";
    static constexpr int MaxBackups = 8;

    // The tree changed in a way worth saving (anything but the play-time counter). Whoever
    // changes the tree calls this; the auto-save compares it instead of the whole text.
    static void MarkChanged() { ++_changeCount; }
    static uint64_t ChangeCount() { return _changeCount; }

    // Tests only: forgets the tree (every reference into it dangles) so that the next
    // GameState() loads again, and restarts the auto-save spacing.
    static void ResetForTests();

private:
    static inline uint64_t _changeCount = 0;
};

}  // namespace SaveManagerPackage

#pragma once
// Writes saved state into the preference store: serialized as one JSON text under a key on the
// calling thread, then committed to the device at once by the store's writer thread (so the
// frame does not wait for the disk), with the log line "Save <full type name> by path = <key>".
// A failed commit is logged by the store and retried with the next save.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameStateWriter.h"

namespace SaveManagerPackage {

class SaveManager {
public:
    static constexpr std::string_view GameStateSaveKey = "game_state_save";

    // Writes the whole tree of GameStateManager under GameStateSaveKey.
    static void SaveGameState();
    static void SaveAll() { SaveGameState(); }

    // T is a saved-state record with a static `FullTypeName` for the log line.
    template <class T>
    static void SaveToPreferences(const T& value, std::string_view key);
};

template <class T>
void SaveManager::SaveToPreferences(const T& value, std::string_view key) {
    static_assert(
        requires { std::string_view(T::FullTypeName); },
        "give the record a static constexpr std::string_view FullTypeName for the save log line");
    sq::PlayerPrefs::TakeString(key, GameStateWriter::Write(value));
    sq::PlayerPrefs::SaveInBackground();
    sq::Debug::Log("Save " + std::string(T::FullTypeName) + " by path = " + std::string(key));
}

}  // namespace SaveManagerPackage

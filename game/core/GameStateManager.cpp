#include "game/core/GameStateManager.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/AutoSaveController.h"
#include "game/core/GameStateReader.h"
#include "game/core/SaveManager.h"

namespace SaveManagerPackage {

namespace {

std::unique_ptr<GameState>& Held() {
    static std::unique_ptr<GameState> tree;
    return tree;
}

// Keeps the unreadable text aside, flushed at once so that a crash before the next save cannot
// lose it, and says so.
void SetAsideUnreadable(const std::string& text, const std::string& why) {
    using sq::PlayerPrefs;
    PlayerPrefs::SetString(GameStateManager::UnreadableSaveKey, text);
    const bool kept = PlayerPrefs::Save();
    const std::string key(SaveManager::GameStateSaveKey), backup(GameStateManager::UnreadableSaveKey);
    sq::Debug::LogError("GameStateManager: the saved game state \"" + key + "\" could not be read (" + why +
                        "); starting a new game. The unreadable text is kept under \"" + backup + "\"" +
                        (kept ? "" : " (in memory only: the preference store did not write)") +
                        ": copy it back under \"" + key + "\" once it reads again to restore the progress.");
}

std::unique_ptr<GameState> Load() {
    using sq::PlayerPrefs;
    auto tree = std::make_unique<GameState>();
    if (!PlayerPrefs::HasKey(SaveManager::GameStateSaveKey)) return tree;  // first launch
    const std::string text = PlayerPrefs::GetString(SaveManager::GameStateSaveKey);
    std::string why;
    if (GameStateReader::Read(text, *tree, &why)) return tree;
    SetAsideUnreadable(text, why);
    return std::make_unique<GameState>();  // the failed read may have filled part of the first
}

}  // namespace

GameState& GameStateManager::GameState() {
    std::unique_ptr<SaveManagerPackage::GameState>& held = Held();
    if (held) return *held;
    held = Load();
    sq::GameObject::Create("AutoSaveController")->AddComponent<AutoSaveController>();
    return *held;
}

void GameStateManager::ResetForTests() {
    Held().reset();
    AutoSaveController::ResetSpacingForTests();
}

}  // namespace SaveManagerPackage

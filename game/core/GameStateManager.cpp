#include "game/core/GameStateManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/AutoSaveController.h"
#include "game/core/GameStateReader.h"
#include "game/core/SaveManager.h"

namespace SaveManagerPackage {

namespace {

using sq::PlayerPrefs;

std::unique_ptr<GameState>& Held() {
    static std::unique_ptr<GameState> tree;
    return tree;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// Keeps `text` under a new backup key, flushed at once so that a crash before the next save
// cannot lose it, and drops the oldest backups beyond the bound. Returns the key, with a note
// when the store could not write it.
std::string BackUp(const std::string& text) {
    const std::string base = std::string(GameStateManager::BackupKeyPrefix) + UtcStamp();
    std::string key = base;
    // Several in one second: "-002", "-003"..., after the newest, so byte order stays the
    // order they were made even when older ones were dropped.
    if (const std::vector<std::string> same = PlayerPrefs::KeysWithPrefix(base); !same.empty()) {
        const std::string& newest = same.back();
        const int n = newest.size() > base.size() ? std::atoi(newest.c_str() + base.size() + 1) + 1 : 2;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%03d", n);
        key = base + suffix;
    }
    PlayerPrefs::SetString(key, text);
    std::vector<std::string> backups = PlayerPrefs::KeysWithPrefix(GameStateManager::BackupKeyPrefix);
    for (size_t i = 0; i + GameStateManager::MaxBackups < backups.size(); ++i)
        PlayerPrefs::DeleteKey(backups[i]);
    const bool kept = PlayerPrefs::Save();
    return "\"" + key + "\"" + (kept ? "" : " (in memory only: the preference store did not write)");
}

std::string RestoreHint(const std::string& backup) {
    const std::string key(SaveManager::GameStateSaveKey);
    return " The original is kept under " + backup + ": copy it back under \"" + key +
           "\" (once repaired) to restore that progress.";
}

std::unique_ptr<GameState> Load() {
    auto tree = std::make_unique<GameState>();
    const std::string key(SaveManager::GameStateSaveKey);
    if (std::optional<std::string> raw = PlayerPrefs::NonStringValue(key)) {
        // Another tool changed the row's type; what it holds is kept before the new game's save.
        sq::Debug::LogError("GameStateManager: the saved game state \"" + key +
                            "\" is not text in the store; starting a new game." + RestoreHint(BackUp(*raw)));
        return tree;
    }
    if (!PlayerPrefs::HasKey(key)) return tree;  // first launch
    const std::string text = PlayerPrefs::GetString(key);
    std::string why;
    std::vector<std::string> warnings;
    if (!GameStateReader::Read(text, *tree, &why, &warnings)) {
        sq::Debug::LogError("GameStateManager: the saved game state \"" + key + "\" could not be read (" +
                            why + "); starting a new game." + RestoreHint(BackUp(text)));
        return std::make_unique<GameState>();  // the failed read may have filled part of the first
    }
    if (!warnings.empty()) {
        for (const std::string& w : warnings)
            sq::Debug::LogWarning("GameStateManager: saved game state: " + w);
        sq::Debug::LogWarning(
            "GameStateManager: " + std::to_string(warnings.size()) +
            " saved value(s) of the wrong kind were skipped; the rest of the progress loaded." +
            RestoreHint(BackUp(text)));
    }
    return tree;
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
    _changeCount = 0;
    AutoSaveController::ResetSpacingForTests();
}

}  // namespace SaveManagerPackage

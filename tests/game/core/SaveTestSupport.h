#pragma once
// Shared pieces of the saved-state tests: golden texts, and a fixture with a fresh engine, a
// fresh tree and a preference store in a temporary file that a "launch" can reopen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameStateManager.h"
#include "game/core/SaveManager.h"

namespace sq::test {

// A file of tests/game/core/data, without the final line break editors add.
inline std::string ReadTestData(const std::string& name) {
    std::ifstream in(std::string(SQ_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(text.empty()) << "missing test data " << name;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

inline constexpr const char* kSaveLogLine =
    "Save SaveManagerPackage.Scripts.SaveStates.GameState by path = game_state_save";

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sq-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.db").string();
        Engine::Reset();
        SaveManagerPackage::GameStateManager::ResetForTests();
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        Debug::AddSink(log_);
    }
    void TearDown() override {
        Engine::Reset();
        SaveManagerPackage::GameStateManager::ResetForTests();
        PlayerPrefs::Close();
        Debug::RemoveSink(log_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The next start of the game: nothing survives but what the store wrote to its file.
    void Relaunch() {
        Engine::Reset();
        SaveManagerPackage::GameStateManager::ResetForTests();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        log_->Clear();
    }
    // A stored save from an earlier run.
    void StoreSave(const std::string& text) {
        PlayerPrefs::SetString(SaveManagerPackage::SaveManager::GameStateSaveKey, text);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    static std::string Stored(std::string_view key = SaveManagerPackage::SaveManager::GameStateSaveKey) {
        return PlayerPrefs::GetString(key);
    }
    size_t SaveCount() const {
        size_t n = 0;
        for (const LogEntry& e : log_->Entries())
            n += e.message == kSaveLogLine ? 1 : 0;
        return n;
    }

    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    std::filesystem::path dir_;
    std::string path_;
};

}  // namespace sq::test

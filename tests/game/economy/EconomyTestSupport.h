/*
 * Isolates economy tests from one another: SetUp and TearDown reset the global engine, saved tree
 * and inventory around each test. The inventory is loaded last, once the store is open, and the
 * directory is deleted last, once the store is closed. Derived fixtures call both methods from
 * their own overrides.
 */
#pragma once
// A fresh engine, a fresh saved tree on a preference store in a temporary file, and an
// inventory bound to it; item kinds built in code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameStateManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ItemAsset.h"

namespace sq::test {

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sq-eco-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the path is read from pattern
        // only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Engine::Reset();
        SaveManagerPackage::GameStateManager::ResetForTests();
        Game::InventoryManager::ResetForTests();
        ASSERT_TRUE(PlayerPrefs::Open((dir_ / "prefs.db").string()));
        Debug::AddSink(log_);
        Game::InventoryManager::Load();
    }
    void TearDown() override {
        Debug::RemoveSink(log_);
        Engine::Reset();
        Game::InventoryManager::ResetForTests();
        SaveManagerPackage::GameStateManager::ResetForTests();
        PlayerPrefs::Close();
        // Items go after the engine and inventory resets, since both may still refer to them.
        items_.clear();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Game::ItemAsset* MakeItem(const std::string& id) {
        auto asset = std::make_unique<Game::ItemAsset>();
        asset->SetName(id);
        asset->Id = id;
        items_.push_back(std::move(asset));
        // The fixture keeps ownership; the pointer survives growth of the vector and ends at
        // TearDown.
        return items_.back().get();
    }

    // Every OnInventoryChanged from now on, in order.
    std::vector<std::pair<std::string, double>>& RecordChanges() {
        changes_ = Game::InventoryManager::OnInventoryChanged().Connect(
            [this](const std::string& id, double change) { changed_.emplace_back(id, change); });
        // A live list: it grows with later changes, and earlier entries are not cleared.
        return changed_;
    }

    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    std::filesystem::path dir_;
    std::vector<std::unique_ptr<Game::ItemAsset>> items_;
    std::vector<std::pair<std::string, double>> changed_;
    ScopedConnection changes_;
};

}  // namespace sq::test

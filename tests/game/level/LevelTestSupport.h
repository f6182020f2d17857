/*
 * Prepares and clears the global state that the level tests share. SetUp resets the engine and the
 * resource cache before registering types and attaches the log sink last; TearDown removes the
 * sink first, so messages from the shutdown are not captured.
 */
#pragma once
// A fresh engine reading resources from this folder's data, the level types registered, log
// lines captured, and an inventory bound to a record of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/EngineTypes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/core/GameState.h"
#include "game/core/GameTypes.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ItemAsset.h"

namespace sq::test {

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        Resources::ClearCache();
        RegisterEngineTypes();
        Game::RegisterGameTypes();
        Game::InventoryManager::ResetForTests();
        Game::InventoryManager::Load(inventory_);
        Debug::AddSink(log_);
    }
    void TearDown() override {
        Debug::RemoveSink(log_);
        Engine::Reset();
        Resources::ClearCache();
        // The manager is static while inventory_ dies with the fixture, so this reset comes while
        // the record still exists.
        Game::InventoryManager::ResetForTests();
    }

    Game::ItemAsset* MakeItem(const std::string& id) {
        auto asset = std::make_unique<Game::ItemAsset>();
        asset->SetName(id);
        asset->Id = id;
        // The vector holds owning pointers, so an address handed out earlier stays valid when the
        // vector grows; the items live as long as the fixture.
        items_.push_back(std::move(asset));
        return items_.back().get();
    }
    std::string Errors() const {
        // Warnings are included as well as errors, one message per line; the result is empty when
        // nothing but plain log lines was captured.
        std::string all;
        for (const LogEntry& e : log_->Entries())
            if (e.type != LogType::Log) all += e.message + "\n";
        return all;
    }

    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    SaveManagerPackage::InventoryState inventory_;
    std::vector<std::unique_ptr<Game::ItemAsset>> items_;
};

}  // namespace sq::test

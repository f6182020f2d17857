#pragma once
// What every game-scene fixture shares: a fresh engine and game state before and after each
// test, the engine and game types registered, a temporary folder for the preference file, the
// wall clock following the frame time from kStart seconds, the log captured, and the hand-driven
// frame loop with taps where objects are on screen. The fixtures add their content root, screen
// size and scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/EngineTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdsManager.h"
#include "framework/localization/LocalizationManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameTypes.h"
#include "game/economy/InventoryManager.h"
#include "game/progression/MapProgressManager.h"
#include "game/progression/MapSwitchManager.h"

namespace sq::test {

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int64_t kStart = 1'700'000'000;  // seconds since 1970

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sq-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Fresh();
        RegisterEngineTypes();
        Game::RegisterGameTypes();
        WallClock::SetOverride(
            [] { return kStart * 1000 + static_cast<int64_t>(Time::unscaledTime() * 1000.0f); });
        Debug::AddSink(log_);
    }
    void TearDown() override {
        input_.reset();
        Debug::RemoveSink(log_);
        Fresh();
        PlayerPrefs::Close();
        WallClock::SetOverride(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string StorePath() const { return (dir_ / "prefs.db").string(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(kDt);
    }
    // Ticks until `done` holds; false after `maxFrames`.
    static bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // A tap on the centre of `object` as it is on screen; the click lands in the second frame.
    void Tap(GameObject* object) {
        ASSERT_NE(object, nullptr);
        Vector3 corners[4];
        object->GetComponent<RectTransform>()->GetWorldCorners(corners);
        const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        input_ = std::make_unique<ScriptedInput>();
        input_->Tap(centre);
        Frames(2);
    }

    // Log lines of `type` that contain `text`.
    size_t Lines(std::string_view text, LogType type) const {
        size_t n = 0;
        for (const LogEntry& e : log_->Entries())
            n += e.type == type && e.message.find(text) != std::string::npos;
        return n;
    }
    // The errors and exceptions logged, one a line; the warnings too when asked.
    std::string Problems(bool withWarnings) const {
        std::string all;
        for (const LogEntry& e : log_->Entries())
            if (e.type == LogType::Error || e.type == LogType::Exception ||
                (withWarnings && e.type == LogType::Warning))
                all += e.message + "\n";
        return all;
    }

    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    std::unique_ptr<ScriptedInput> input_;

    // The engine and every game service as at start (a relaunch runs it too).
    static void Fresh() {
        Engine::Reset();
        Input::Reset();
        Physics::ResetState();
        Resources::ClearCache();
        SaveManagerPackage::GameStateManager::ResetForTests();
        Game::InventoryManager::ResetForTests();
        ZUV::ADS::AdsManager::ResetForTests();
        MapManagerPackage::MapSwitchManager::ResetForTests();
        MapManagerPackage::MapProgressManager::ResetForTests();
        ZUV::LocalizationManager::Reset();
    }

private:
    std::filesystem::path dir_;
};

}  // namespace sq::test

#pragma once
// The framework audio headless: the null backend (positions move with frame time), a
// preference file of its own, the settings' code defaults (FX, VOICE, MUSIC) and clips made
// in code, served by name through the sound lookup. A clip of N tenths of a second is made
// at 100 Hz, so ticking 0.1 s frames walks it sample-exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "tests/framework/core/FrameworkTest.h"

namespace ZUV::test {

struct AudioTest : FrameworkTest {
    std::filesystem::path prefsFile;
    std::map<std::string, std::unique_ptr<sq::AudioClip>> clips;

    void SetUp() override {
        FrameworkTest::SetUp();
        prefsFile =
            std::filesystem::temp_directory_path() / ("sq-audio-" + std::to_string(getpid()) + ".sqlite");
        RemovePrefs();
        ASSERT_TRUE(sq::PlayerPrefs::Open(prefsFile.string()));
        sq::Audio::Init(sq::AudioBackend::Null);
        StartLocalization();
    }
    void TearDown() override {
        LocalizationManager::Reset();
        FrameworkTest::TearDown();
        clips.clear();
        sq::Audio::Shutdown();
        sq::PlayerPrefs::Close();
        RemovePrefs();
    }
    void RemovePrefs() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(prefsFile.string() + suffix);
    }

    // A clip of `tenths` tenths of a second, found by `name`.
    sq::AudioClip* Clip(const std::string& name, int tenths = 10) {
        auto clip =
            sq::AudioClip::Create(name, 1, 100, std::vector<float>(static_cast<size_t>(tenths) * 10, 0.1f));
        sq::AudioClip* raw = clip.get();
        LocalizationManager::AddSound(raw, false);
        clips[name] = std::move(clip);
        return raw;
    }
    // A new run: the engine and every framework service start over; the store is read again
    // from its file, the clips are served again.
    void Restart() {
        sq::PlayerPrefs::Save();
        sq::PlayerPrefs::Close();
        sq::Engine::Reset();
        ASSERT_TRUE(sq::PlayerPrefs::Open(prefsFile.string()));
        StartLocalization();
        for (auto& [name, clip] : clips)
            LocalizationManager::AddSound(clip.get(), false);
    }
    // The sound lookup over the resources folder (this folder's data: no clips of its own).
    static void StartLocalization() {
        LocalizationManager::Reset();
        LocalizationManager::Initialize(std::make_unique<Localization::LocalizationResources>(),
                                        Localization::Language::English);
    }
    static Audio::AudioStreamContainer& Group(int index) {
        return *Audio::AudioControllerBase::GetGroup(index);
    }
    static void Seconds(float s, float dt = 0.1f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
    bool Logged(const std::string& text, sq::LogType type = sq::LogType::Error) const {
        return log->Contains(text, type);
    }
};

}  // namespace ZUV::test

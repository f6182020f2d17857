// The game's sounds in the shipped map scene: the island and sea music, the effects of the
// dive and the lift, the HUD switches and what they keep for the next launch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/EngineTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/ButtonClickSound.h"
#include "framework/core/AudioGroupSettings.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/localization/InitLocalization.h"
#include "framework/localization/LocalizationManager.h"
#include "game/core/AudioController.h"
#include "game/core/AudioSettingsToggle.h"
#include "game/core/GameController.h"
#include "game/core/GameTypes.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/InventoryManager.h"
#include "game/level/Lift.h"
#include "game/player/DivingAirTank.h"
#include "game/player/Player.h"
#include "tests/game/core/SaveTestSupport.h"

namespace {

using Game::AudioController;
using Game::AudioSettingKind;
using Game::AudioSettingsToggle;
using ZUV::LocalizationManager;
using ZUV::Audio::AudioControllerBase;
using ZUV::Audio::AudioGroupSettings;
namespace fs = std::filesystem;

const std::string kResources = std::string(SQ_CONTENT_DIR) + "/resources";

// Each test calls Launch itself after SetUp, so that a test can launch again after Relaunch. Most
// tests raise the game's static events by hand and then ask the audio groups what plays, so they
// check the wiring from event to sound and not the play that would raise the event.
class GameAudio : public sq::test::SaveTest {
protected:
    // The type registrations, the resource root and the scene provider all have to be in place
    // before Launch loads the map. The build settings are asserted because no test can go on
    // without them.
    void SetUp() override {
        SaveTest::SetUp();
        sq::Screen::SetSize(1280, 720);
        sq::RegisterEngineTypes();
        ZUV::RegisterFrameworkCoreTypes();
        Game::RegisterGameTypes();
        sq::Resources::SetRoot(kResources);
        sq::Resources::InstallSceneProvider();
        ASSERT_TRUE(sq::Resources::LoadBuildSettings());
        // The null backend is enough here, because the tests ask the groups for their state and
        // never look at audio output.
        sq::Audio::Init(sq::AudioBackend::Null);
    }
    // The base class is torn down while audio is still up and the resource cache is still filled;
    // those two go last.
    void TearDown() override {
        LocalizationManager::Reset();
        SaveTest::TearDown();
        sq::Audio::Shutdown();
        sq::Resources::ClearCache();
    }
    // What the game does at start: the state read, the inventory bound, the map loaded and
    // the clips served by name.
    void Launch() {
        SaveManagerPackage::GameStateManager::GameState();
        Game::InventoryManager::Load();
        sq::SceneManager::LoadScene("Map");
        sq::Engine::Tick(1 / 60.f);
        ZUV::AwakeStatic::Reset();
        ZUV::Localization::InitLocalization::Init();
        // The map has already had one tick before the localization started, and these two frames
        // let the scene run with it before a test looks at the sounds.
        Frames(2);
    }
    static void Frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(dt);
    }
    static bool Plays(int group, const std::string& clip) {
        return AudioControllerBase::GetGroup(group)->IsSoundPlaying(clip);
    }
    // Gives the first switch of that kind, or null when the loaded scene has none.
    static AudioSettingsToggle* Switch(AudioSettingKind kind) {
        for (auto* t : sq::Engine::FindObjectsOfType<AudioSettingsToggle>())
            if (t->Kind() == kind) return t;
        return nullptr;
    }
    // Exceptions count as errors too. Tests compare this with zero at their end, so a run that
    // plays the right sounds but logs a failure on the way still fails.
    size_t Errors() const { return log_->Count(sq::LogType::Error) + log_->Count(sq::LogType::Exception); }
};

TEST_F(GameAudio, TheIslandHasItsMusicAndADiveSwitchesToTheSeaWithBubbles) {
    Launch();
    EXPECT_TRUE(Plays(AudioGroupSettings::MUSIC, "music_island"));
    Game::GameController::OnStartDiving().Invoke();
    Frames(1);
    EXPECT_TRUE(Plays(AudioGroupSettings::MUSIC, "music_sea"));
    EXPECT_FALSE(Plays(AudioGroupSettings::MUSIC, "music_island")) << "one track at a time";
    EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->IsSoundPlaying("bubbles", true));
    // 360 frames of 1/60 s are six seconds of game time.
    Frames(60 * 6);
    EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->IsSoundPlaying("bubbles", true))
        << "bursts keep coming while diving";

    Game::GameController::OnEndDiving().Invoke();
    // No frame runs between the end of the dive and these checks, so the event's handlers must
    // change the track and stop the bubbles before Invoke returns.
    EXPECT_TRUE(Plays(AudioGroupSettings::MUSIC, "music_island"));
    EXPECT_FALSE(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->IsSoundPlaying("bubbles", true));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(GameAudio, TheLiftClunksAndHumsWhileItMoves) {
    Launch();
    // Only the event is raised, no lift is driven, so the sounds have to come from listeners of
    // OnStartMoving.
    Game::Lift::OnStartMoving().Invoke();
    EXPECT_TRUE(Plays(AudioGroupSettings::FX, "lift_door"));
    EXPECT_TRUE(Plays(AudioGroupSettings::FX, "lift_motor"));
    Frames(60 * 3);
    EXPECT_TRUE(Plays(AudioGroupSettings::FX, "lift_motor")) << "the hum loops for the ride";
    Game::Lift::OnEndMoving().Invoke();
    // The motor gets 30 frames, half a second, to fall silent after the ride.
    Frames(30);
    EXPECT_FALSE(Plays(AudioGroupSettings::FX, "lift_motor"));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(GameAudio, TradeAndPickUpsSoundAndTheAirWarnsTwiceOnTheWayDown) {
    Launch();
    // The sign of the change picks the sound: 3 items gained is a pick-up, while 10 taken from
    // Money further down is a purchase.
    Game::InventoryManager::OnInventoryChanged().Invoke(std::string(Game::InventoryManager::TestItemId), 3);
    EXPECT_TRUE(Plays(AudioGroupSettings::FX, "pickup"));
    Game::ExchangerResources::OnExchange().Invoke();
    EXPECT_TRUE(Plays(AudioGroupSettings::FX, "exchange"));
    Game::InventoryManager::OnInventoryChanged().Invoke("Money", -10);
    EXPECT_TRUE(Plays(AudioGroupSettings::FX, "purchase"));
    Game::InventoryManager::OnInventoryChanged().Invoke("Money", 30);  // money earned is the exchange's sound
    // No frame has run since the first event, so pickup, exchange and purchase all still count as
    // playing. A fourth entry would mean that the 30 earned had made a sound of its own.
    EXPECT_EQ(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->GetAllPlaying().size(), 3u);

    // Below 30 % of the air one warning, below 10 % a second, then quiet until refilled.
    Game::GameController* game = Game::GameController::Instance();
    Game::DivingAirTank* tank = game->GetDivingAirTank();
    Game::GameController::OnStartDiving().Invoke();
    // The player is put at depth directly, keeping the z it had, so that the air drains without
    // any swimming.
    game->GetPlayer()->transform().SetPosition({0, -15, game->GetPlayer()->transform().position().z});
    int warnings = 0;
    bool was = false;
    // The loop normally ends at 2 % of air, which is below both warning levels. The limit of 36000
    // frames, ten minutes of game time, keeps a tank that never drains from hanging the test.
    for (int i = 0; i < 60 * 600 && tank->GetProgress() > 0.02f; ++i) {
        Frames(1);
        const bool now = Plays(AudioGroupSettings::FX, "low_air");
        // Counts starts, not frames: if low_air is heard from frame 5 to frame 20, only frame 5
        // has now true and was false, so the clip adds one.
        warnings += now && !was ? 1 : 0;
        was = now;
    }
    // Separates a loop that ran out of frames from one that drained the tank; without it a wrong
    // count of warnings could have either cause.
    ASSERT_LE(tank->GetProgress(), 0.02f) << "the tank drains on floor 1";
    EXPECT_EQ(warnings, 2);
}

TEST_F(GameAudio, EveryClipTheContentNamesExistsAndEveryButtonClicks) {
    Launch();
    const Game::GameSoundNames& names = AudioController::Instance()->Sounds();
    for (const std::string* n : {&names.PickUp, &names.Exchange, &names.Purchase, &names.LiftDoor,
                                 &names.LiftMotor, &names.LowAir, &names.Bubbles}) {
        EXPECT_FALSE(n->empty());
        EXPECT_NE(LocalizationManager::GetSound(*n), nullptr) << *n;
    }
    // The mining objects' hit sounds, one per material.
    std::set<std::string> hits;
    for (const char* level : {"Levels/Level1Sea.json", "Levels/Level2Sea.json"}) {
        std::ifstream in(kResources + "/" + level);
        const nlohmann::json doc = nlohmann::json::parse(in);
        // A std::function, because the lambda has to call itself by name. It goes down through
        // objects and arrays alike, so the data is found at any depth.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object() && j.contains("_hitEffectData"))
                hits.insert(j["_hitEffectData"].value("Sound", ""));
            if (j.is_structured())
                for (const auto& child : j)
                    walk(child);
        };
        walk(doc);
    }
    // The set drops repeats, so this compares the distinct names of both levels: an unknown name
    // fails as surely as a missing one.
    EXPECT_EQ(hits, (std::set<std::string>{"hit_crystal", "hit_rock"}));
    for (const std::string& hit : hits)
        EXPECT_NE(LocalizationManager::GetSound(hit), nullptr) << hit;

    auto buttons = sq::Engine::FindObjectsOfType<sq::Button>(true);
    // With no buttons found, the loop below would pass without checking anything.
    EXPECT_FALSE(buttons.empty());
    for (sq::Button* b : buttons)
        EXPECT_NE(b->GetComponent<ZUV::Audio::ButtonClickSound>(), nullptr) << b->gameObject().name();
    ZUV::Audio::ButtonClickSound::Play();
    EXPECT_TRUE(Plays(AudioGroupSettings::FX, "Button - Click"));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(GameAudio, TheHudSwitchesSilenceMusicAndEffectsAndHoldAtTheNextLaunch) {
    Launch();
    AudioSettingsToggle* music = Switch(AudioSettingKind::Music);
    AudioSettingsToggle* sound = Switch(AudioSettingKind::Sound);
    // Both pointers are used right after this, so the test has to stop here if either switch is
    // missing.
    ASSERT_TRUE(music && sound);
    EXPECT_TRUE(music->Toggle()->isOn() && sound->Toggle()->isOn());

    // Music goes off first, while effects are still on, so that the click of the switch can be
    // heard; the effects are muted only after that.
    music->Toggle()->SetIsOn(false);
    EXPECT_TRUE(Plays(AudioGroupSettings::FX, "Button - Click")) << "a switch clicks like a button";
    sound->Toggle()->SetIsOn(false);
    EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->IsMuted());
    EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->IsMuted());
    const nlohmann::json saved = nlohmann::json::parse(Stored());
    EXPECT_EQ(saved["SettingsState"]["IsMusicActive"], false) << "saved at once, not at the next autosave";
    EXPECT_EQ(saved["SettingsState"]["IsSoundActive"], false);

    Relaunch();
    Launch();
    // The switches are looked up afresh, since the pointers taken above belong to the scene of the
    // previous launch.
    EXPECT_FALSE(Switch(AudioSettingKind::Music)->Toggle()->isOn());
    EXPECT_FALSE(Switch(AudioSettingKind::Sound)->Toggle()->isOn());
    EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->IsMuted());
    EXPECT_FALSE(Plays(AudioGroupSettings::MUSIC, "music_island")) << "music switched off never starts";

    Switch(AudioSettingKind::Music)->Toggle()->SetIsOn(true);
    EXPECT_FALSE(AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->IsMuted());
    EXPECT_TRUE(Plays(AudioGroupSettings::MUSIC, "music_island")) << "switched on, the island's track starts";
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace

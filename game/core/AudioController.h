#pragma once
// The game's sounds, played through the framework's groups: the island and sea music on
// MUSIC (solo, so one replaces the other, and it plays on across a map reload), every
// effect on FX. The saved switches IsMusicActive and IsSoundActive mute those groups; the
// HUD toggles change them (AudioSettingsToggle).
//   AudioController::PlayEffect("hit_rock");
// The pre-placed sources describe a music track (clip, volume, loop); the framework plays it
// on its own pooled source.
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "framework/audio/PlayingSound.h"
#include "game/core/Singleton.h"

namespace Game {

enum class AudioSourceType : int32_t { None = 0, Sound = 1, Music = 2 };

struct AudioSourceData {
    sq::Ref<sq::AudioSource> AudioSource;
    Game::AudioSourceType AudioSourceType = Game::AudioSourceType::None;

    void Visit(sq::FieldVisitor& v) {
        v("AudioSource", AudioSource);
        v("AudioSourceType", AudioSourceType);
    }
};

// The effect clips by what happens: names for the sound lookup, set by the content; an empty
// name plays nothing.
struct GameSoundNames {
    std::string PickUp;
    std::string Exchange;
    std::string Purchase;
    std::string LiftDoor;
    std::string LiftMotor;
    std::string LowAir;
    std::string Bubbles;
    float BubblesPause = 2.5f;  // seconds between bursts while diving
    float LowAirFirst = 0.3f;   // the warnings sound as the air falls below these
    float LowAirSecond = 0.1f;

    void Visit(sq::FieldVisitor& v);
};

class AudioController : public GeneralPackage::Singleton<AudioController> {
    SQ_COMPONENT(AudioController, "Game.Scripts.Controllers.AudioController")
public:
    void PlayAmbientAudio() { TryStartSound(_ambientAudio); }
    // Nothing without a source or clip; Music plays only while IsMusicActive is saved on,
    // Sound only while IsSoundActive is, None always.
    void TryStartSound(const AudioSourceData& data);
    void TryStopSound(const AudioSourceData& data);

    // Once on FX; a clip already sounding is not started again on top of itself.
    static ZUV::Audio::PlayingSound PlayEffect(std::string_view name);

    // The saved switches, applied to the groups and written with the game state.
    static bool IsMusicActive();
    static bool IsSoundActive();
    void SetMusicActive(bool active);
    void SetSoundActive(bool active);
    // MUSIC muted unless music is on, FX unless effects are.
    static void ApplySavedSwitches();

    const AudioSourceData& AmbientAudio() const { return _ambientAudio; }
    const AudioSourceData& SeaAudio() const { return _seaAudio; }
    const GameSoundNames& Sounds() const { return _sounds; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStartDiving();
    void OnEndDiving();
    void OnLiftStart();
    void OnLiftEnd();
    void OnInventoryChanged(const std::string& id, double change);
    void CheckLowAir();
    const AudioSourceData& CurrentMusic() const { return _inSea ? _seaAudio : _ambientAudio; }

    AudioSourceData _ambientAudio;
    AudioSourceData _seaAudio;
    GameSoundNames _sounds;

    bool _inSea = false;
    int _lowAirWarnings = 0;  // warnings given since the tank was last above the first mark
    ZUV::Audio::PlayingSound _bubbles;
    ZUV::Audio::PlayingSound _motor;
    std::vector<sq::ScopedConnection> _connections;
};

}  // namespace Game

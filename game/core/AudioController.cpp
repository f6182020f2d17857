/*
 * Turns game events into sound: Awake connects to diving, lift, exchange and inventory events,
 * whose handlers start music or effects, while Update watches the air tank during a dive. The
 * saved switches are read from the game state at each use and applied as group mutes. The bubbles
 * and the lift motor loop, so their handles are kept and stopped when the dive or ride ends or
 * this object is destroyed.
 */
#include "game/core/AudioController.h"

#include "framework/audio/AudioControllerBase.h"
#include "framework/core/AudioGroupSettings.h"
#include "framework/localization/LocalizationManager.h"
#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/InventoryManager.h"
#include "game/level/Lift.h"
#include "game/player/DivingAirTank.h"

namespace Game {
namespace {

using ZUV::Audio::AudioControllerBase;
using ZUV::Audio::AudioGroupSettings;

constexpr std::string_view kMoney = "Money";
constexpr float kMotorFade = 0.3f;

// A reference into the game state, so assigning through it changes what the next save writes.
SaveManagerPackage::SettingsState& Settings() {
    return SaveManagerPackage::GameStateManager::GameState().SettingsState;
}

// Before localization has started (scene tests, tools) there is no sound lookup: effects are
// silent instead of each logging the early-access error.
bool SoundsReady() {
    return ZUV::LocalizationManager::storage() != nullptr;
}

void StopIfPlaying(ZUV::Audio::PlayingSound& sound, float fade = 0) {
    if (sound.IsPlaying()) sound.Stop(fade);
}

void MuteGroup(int index, bool mute) {
    if (auto* group = AudioControllerBase::GetGroup(index)) group->Mute(mute);
}

}  // namespace

void GameSoundNames::Visit(sq::FieldVisitor& v) {
    v("PickUp", PickUp);
    v("Exchange", Exchange);
    v("Purchase", Purchase);
    v("LiftDoor", LiftDoor);
    v("LiftMotor", LiftMotor);
    v("LowAir", LowAir);
    v("Bubbles", Bubbles);
    v("BubblesPause", BubblesPause);
    v("LowAirFirst", LowAirFirst);
    v("LowAirSecond", LowAirSecond);
}

void AudioController::VisitFields(sq::FieldVisitor& v) {
    v("_ambientAudio", _ambientAudio);
    v("_seaAudio", _seaAudio);
    v("_sounds", _sounds);
}

void AudioController::Awake() {
    ApplySavedSwitches();
    // The handlers capture this, so the connections are held in _connections and dropped in
    // OnDestroy.
    _connections.emplace_back(GameController::OnStartDiving().Connect([this] { OnStartDiving(); }));
    _connections.emplace_back(GameController::OnEndDiving().Connect([this] { OnEndDiving(); }));
    _connections.emplace_back(Lift::OnStartMoving().Connect([this] { OnLiftStart(); }));
    _connections.emplace_back(Lift::OnEndMoving().Connect([this] { OnLiftEnd(); }));
    _connections.emplace_back(
        ExchangerResources::OnExchange().Connect([this] { PlayEffect(_sounds.Exchange); }));
    _connections.emplace_back(InventoryManager::OnInventoryChanged().Connect(
        [this](const std::string& id, double change) { OnInventoryChanged(id, change); }));
}

void AudioController::OnDestroy() {
    // Music plays on into the next map; the sounds of this scene's diver and lift end here.
    StopIfPlaying(_bubbles);
    StopIfPlaying(_motor);
    _connections.clear();
}

void AudioController::Update() {
    if (_inSea) CheckLowAir();
}

void AudioController::TryStartSound(const AudioSourceData& data) {
    sq::AudioSource* source = data.AudioSource.Get();
    if (!source || !source->clip()) return;
    // A source of type None stays on FX and skips the switch check, though a muted FX group still
    // silences it.
    int group = AudioGroupSettings::FX;
    switch (data.AudioSourceType) {
        case AudioSourceType::Music:
            if (!IsMusicActive()) return;
            group = AudioGroupSettings::MUSIC;
            break;
        case AudioSourceType::Sound:
            if (!IsSoundActive()) return;
            break;
        case AudioSourceType::None:
            break;
    }
    AudioControllerBase::Play(source->clip())
        .Group(group)
        .Volume(source->volume())
        .Loop(source->loop())
        .AllowDuplicate(false)
        .Start();
}

void AudioController::TryStopSound(const AudioSourceData& data) {
    sq::AudioSource* source = data.AudioSource.Get();
    if (!source) return;
    // The track sounds on a pooled source, so it is stopped by clip name; stopping the placed
    // source alone would not end it.
    if (sq::AudioClip* clip = source->clip()) AudioControllerBase::StopSound(clip->name());
    source->Stop();
}

ZUV::Audio::PlayingSound AudioController::PlayEffect(std::string_view name) {
    if (name.empty() || !SoundsReady()) return ZUV::Audio::PlayingSound::Empty();
    return AudioControllerBase::Play(name).Group(AudioGroupSettings::FX).AllowDuplicate(false).Start();
}

bool AudioController::IsMusicActive() {
    return Settings().IsMusicActive;
}

bool AudioController::IsSoundActive() {
    return Settings().IsSoundActive;
}

void AudioController::ApplySavedSwitches() {
    MuteGroup(AudioGroupSettings::MUSIC, !IsMusicActive());
    MuteGroup(AudioGroupSettings::FX, !IsSoundActive());
}

void AudioController::SetMusicActive(bool active) {
    // The state changes first because ApplySavedSwitches reads the switch back from it.
    Settings().IsMusicActive = active;
    ApplySavedSwitches();
    SaveManagerPackage::SaveManager::SaveGameState();
    // Switched on with nothing playing (it was never started while off): start this place's track.
    if (active) TryStartSound(CurrentMusic());
}

void AudioController::SetSoundActive(bool active) {
    Settings().IsSoundActive = active;
    ApplySavedSwitches();
    SaveManagerPackage::SaveManager::SaveGameState();
}

void AudioController::OnStartDiving() {
    // CurrentMusic picks the track by this flag, so music switched on during a dive starts the sea
    // track.
    _inSea = true;
    _lowAirWarnings = 0;
    TryStartSound(_seaAudio);
    // A second start without an end in between would otherwise overwrite the handle and leave the
    // old loop running.
    StopIfPlaying(_bubbles);
    if (_sounds.Bubbles.empty() || !SoundsReady()) return;
    // The second entry is the pause between bursts: 2.5 gives "||2.500000".
    _bubbles = AudioControllerBase::Play({_sounds.Bubbles, "||" + std::to_string(_sounds.BubblesPause)})
                   .Group(AudioGroupSettings::FX)
                   .Loops(-1)
                   .Start();
}

void AudioController::OnEndDiving() {
    _inSea = false;
    StopIfPlaying(_bubbles);
    TryStartSound(_ambientAudio);
}

void AudioController::OnLiftStart() {
    PlayEffect(_sounds.LiftDoor);
    StopIfPlaying(_motor);
    if (_sounds.LiftMotor.empty() || !SoundsReady()) return;
    _motor = AudioControllerBase::Play(_sounds.LiftMotor).Group(AudioGroupSettings::FX).Loop(true).Start();
}

void AudioController::OnLiftEnd() {
    // The motor fades out under the closing door sound instead of cutting off.
    StopIfPlaying(_motor, kMotorFade);
    PlayEffect(_sounds.LiftDoor);
}

// Only a gain of the test item or a loss of money sounds here; money coming in is silent, and
// exchanges have their own event.
void AudioController::OnInventoryChanged(const std::string& id, double change) {
    if (id == InventoryManager::TestItemId && change > 0)
        PlayEffect(_sounds.PickUp);
    else if (id == kMoney && change < 0)
        PlayEffect(_sounds.Purchase);
}

// Runs each frame of a dive but sounds once per mark. With marks 0.3 and 0.1, progress 0.25 makes
// one warning due and plays it, 0.2 stays silent, and 0.08 makes two due and plays again. A drop
// straight from 0.5 to 0.05 plays once, as the count jumps to 2. Only rising above 0.3 arms the
// warnings again; a refill from 0.05 to 0.2 does not.
void AudioController::CheckLowAir() {
    if (!GameController::IsAwake()) return;
    const DivingAirTank* tank = GameController::Instance()->GetDivingAirTank();
    if (!tank) return;
    const float progress = tank->GetProgress();
    if (progress > _sounds.LowAirFirst) {
        _lowAirWarnings = 0;
        return;
    }
    const int due = progress <= _sounds.LowAirSecond ? 2 : 1;
    if (_lowAirWarnings >= due) return;
    _lowAirWarnings = due;
    PlayEffect(_sounds.LowAir);
}

}  // namespace Game

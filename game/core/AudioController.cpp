#include "game/core/AudioController.h"

#include "game/core/GameStateManager.h"

namespace Game {

void AudioController::TryStartSound(const AudioSourceData& data) {
    sq::AudioSource* source = data.AudioSource.Get();
    if (!source) return;
    const SaveManagerPackage::SettingsState& settings =
        SaveManagerPackage::GameStateManager::GameState().SettingsState;
    switch (data.AudioSourceType) {
        case AudioSourceType::Music:
            if (!settings.IsMusicActive) return;
            break;
        case AudioSourceType::Sound:
            if (!settings.IsSoundActive) return;
            break;
        case AudioSourceType::None:
            break;
    }
    source->Play();
}

void AudioController::TryStopSound(const AudioSourceData& data) {
    if (sq::AudioSource* source = data.AudioSource.Get()) source->Stop();
}

}  // namespace Game

#pragma once
// The game's own sounds: a few pre-placed ambient sources played directly, each allowed by the
// saved music or sound switch of its kind.
//   AudioController::Instance()->PlayAmbientAudio();
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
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

class AudioController : public GeneralPackage::Singleton<AudioController> {
    SQ_COMPONENT(AudioController, "Game.Scripts.Controllers.AudioController")
public:
    void PlayAmbientAudio() { TryStartSound(_ambientAudio); }
    // Nothing without a source; Music plays only while IsMusicActive is saved on, Sound only
    // while IsSoundActive is, None always.
    void TryStartSound(const AudioSourceData& data);
    void TryStopSound(const AudioSourceData& data);

    const AudioSourceData& AmbientAudio() const { return _ambientAudio; }

    void VisitFields(sq::FieldVisitor& v) override { v("_ambientAudio", _ambientAudio); }

private:
    AudioSourceData _ambientAudio;
};

}  // namespace Game

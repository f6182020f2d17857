#pragma once
// The caller's handle on a running sound. It detaches itself when the sound ends; from then on
// its operations log "Can not access the stream because it is already completed!" (when
// warnings are allowed) and do nothing, except OnComplete/OnStop, which run at the next frame
// tick so a late subscriber is always answered. Copies share one handle.
//   PlayingSound s = AudioControllerBase::PlayMusic("sea");
//   s.FadeVolume(0, 1.5f).OnStop([] { ... });
//   co_await s;   // waits while the sound plays
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/audio/StreamGroup.h"
#include "framework/core/Delegate.h"

namespace sq {
class AudioClip;
}

namespace ZUV::Audio {

class AudioStream;

class PlayingSound : public sq::CustomYieldInstruction {
public:
    // An ended handle.
    PlayingSound();
    // A handle on `stream`; ended from the start when the stream is missing or not playing.
    explicit PlayingSound(const std::shared_ptr<AudioStream>& stream);
    // The shared handle of every request that did not play.
    static const PlayingSound& Empty();

    bool IsPlaying() const;
    bool IsSequence() const;
    bool IsPaused() const;
    float Volume() const;
    bool Mute() const;
    bool Loop() const;
    int Loops() const;
    bool IgnoreListenerPause() const;
    sq::AudioClip* Clip() const;
    float Time() const;
    float Pitch() const;
    AudioMixerGroup MixerGroup() const;
    float Length() const;
    float TimeLeft() const;

    PlayingSound& Volume(float volume);  // negative means 1
    PlayingSound& Loop(bool loop);
    PlayingSound& Loops(int loops);
    PlayingSound& Mute(bool mute);
    PlayingSound& Pitch(float pitch);
    PlayingSound& MixerGroup(const AudioMixerGroup& group);
    PlayingSound& Time(float seconds);
    PlayingSound& FadeVolume(float target, float duration, Utility::Action callback = {});
    PlayingSound& Pause(bool pause);
    PlayingSound& Stop();
    PlayingSound& Stop(float fade_duration);
    PlayingSound& Wait() { return *this; }
    PlayingSound& OnComplete(Utility::Action action);
    PlayingSound& OnStop(Utility::Action action);

    // Detaches from the stream.
    void Dispose();
    bool allowWarnings() const;

    // Both ended, or both on the same stream.
    bool operator==(const PlayingSound& other) const;
    explicit operator float() const { return TimeLeft(); }

    // As a wait: while the sound plays; an ended handle waits while play is refused.
    bool keepWaiting() override;

    // The stream (none once ended), for the audio module.
    AudioStream* stream() const;

private:
    struct Core {
        std::shared_ptr<AudioStream> stream;
        bool allowWarnings = false;
    };
    // The stream, or none after logging the ended-handle warning.
    AudioStream* Live() const;

    std::shared_ptr<Core> core_;
};

}  // namespace ZUV::Audio

#pragma once
// One audio source playing one sound or one queue of clips, owned by its group. A stream's
// source volume is always group volume x multiplier x its own volume, its mute its own mute
// or the group's. Stop() returns it to idle (a pooled stream stays for reuse, one on a
// caller's source leaves the group) and raises its stop listeners once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/audio/PlayingSound.h"
#include "framework/audio/StreamGroup.h"
#include "framework/core/Delegate.h"
#include "framework/core/SafeEvent.h"

namespace sq {
class GameObject;
}

namespace ZUV::Audio {

class AudioHandler;
class AudioSequenceStream;
class AudioStreamContainer;

class AudioStream : public std::enable_shared_from_this<AudioStream> {
public:
    static constexpr std::string_view wrongOnCompleteSubscribe =
        "You are trying to add a listener to the OnComplete event, while the sound is in the loop. Under "
        "these "
        "conditions, the event will never be triggered.\nYou can use the Onstop event that will be triggered "
        "when "
        "sound is interrupted.\nThe subscription will still be successful if you are confident that you are "
        "doing.";

    // Clears the source's play-on-start flag; the group appends the stream. The stream holds
    // its group weakly: a stream a caller still holds after the groups were made again (a new
    // run in tests) acts on its source alone.
    AudioStream(sq::AudioSource* src, AudioStreamContainer* container);

    PlayingSound Play(AudioHandler& handler, bool firstOnly);
    void SetVolume(float volume);
    void SetMute(bool mute);
    void SetPitch(float pitch);
    void SetLoops(int loops);
    void SetOutputMixerGroup(const AudioMixerGroup& group);
    float GetTimeLeft() const;
    float GetLength() const;
    bool IsSequence() const { return sequence_playing != nullptr; }
    bool IsPlayingClip(std::string_view name, bool searchInWholeSequence) const;
    bool IsAttachedTo(const sq::GameObject* object) const;
    void StartSoundStopMonitor();
    void KillSoundStopMonitor();
    void SetSmoothVolume(float duration, float target, Utility::Action callback);
    void Stop(float fade_duration);
    void Stop();
    void Pause(bool pause);
    std::string GetClipName() const;
    void CompleteStream();
    void LogClip(std::string_view msg, bool error = false) const;
    // The stream's source still exists.
    explicit operator bool() const { return src.Get() != nullptr; }

    sq::AudioSource* source() const { return src.Get(); }
    // The owning group, or none once the groups were made again.
    AudioStreamContainer* group() const { return container.lock().get(); }
    // The repetitions a queue has left (its routine counts them down).
    int SequenceRepeats() const;

    bool playing = false, paused = false, mute_self = false;
    float volume_self = 1, pitch_self = 1;
    AudioMixerGroup mixer_group;
    std::vector<Utility::Action> OnComplete;
    Utility::SafeEvent<void()> OnStop;
    std::shared_ptr<AudioSequenceStream> sequence_playing;
    sq::RoutineHandle sound_stop_monitor, smooth_volume_change_action;

private:
    static sq::Coroutine Monitor(std::weak_ptr<AudioStream> weak);
    static sq::Coroutine Fade(std::shared_ptr<AudioStream> self, float target, float duration,
                              Utility::Action callback);

    const sq::Ref<sq::AudioSource> src;
    const std::weak_ptr<AudioStreamContainer> container;
};

}  // namespace ZUV::Audio

#pragma once
// One play request, built by AudioControllerBase::Play and consumed by starting it:
//   AudioControllerBase::Play("click").IgnorePause(true).Volume(0.8f).Start();
//   AudioControllerBase::Play({"hello", "||0.5", "world"}).LikeVoice().OnComplete(done).Start();
// While its sound plays, Group, IgnorePause, Intervals, AllowDuplicate and StartTime are
// refused with an error line; Volume, Loop(s), Pitch, MixerGroup, OnComplete and OnStop go
// to the running sound. A handler is reusable: once its sound ended, starting it plays again
// (its completion callables went to the first run).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/audio/PlayingSound.h"
#include "framework/audio/StreamGroup.h"
#include "framework/core/Delegate.h"

namespace ZUV::Audio {

class AudioHandler {
public:
    AudioHandler() = default;
    explicit AudioHandler(const std::vector<sq::AudioClip*>& clips);
    // In a development build, a handler with clips that dies unstarted says so.
    ~AudioHandler();
    AudioHandler(const AudioHandler&) = default;
    AudioHandler& operator=(const AudioHandler&) = default;
    AudioHandler(AudioHandler&&) noexcept = default;
    AudioHandler& operator=(AudioHandler&&) noexcept = default;

    // Where an unstarted handler was made. Copies start without it, so only the handler that
    // was made warns; a move takes it along.
    struct CallStack {
        std::string text;
        CallStack() = default;
        CallStack(const CallStack&) {}
        CallStack& operator=(const CallStack&) {
            text.clear();
            return *this;
        }
        CallStack(CallStack&& o) noexcept : text(std::exchange(o.text, {})) {}
        CallStack& operator=(CallStack&& o) noexcept {
            text = std::exchange(o.text, {});
            return *this;
        }
    };

    AudioHandler& Group(int index);
    AudioHandler& Group(StreamGroup group) { return Group(static_cast<int>(group)); }
    AudioHandler& LikeVoice();
    AudioHandler& LikeMusic();
    AudioHandler& IgnorePause(bool flag);
    AudioHandler& Intervals(const std::vector<float>& values);
    AudioHandler& AddIntervals(const std::vector<float>& values);
    AudioHandler& AllowDuplicate(bool flag);
    AudioHandler& StartTime(float seconds);

    AudioHandler& Volume(float v);  // negative means 1
    AudioHandler& Loop(bool flag);
    AudioHandler& Loops(int n);
    AudioHandler& Pitch(float p);
    AudioHandler& MixerGroup(const AudioMixerGroup& group);
    AudioHandler& OnComplete(Utility::Action action);
    AudioHandler& OnStop(Utility::Action action);

    AudioHandler& SetVolume(float v = 1) { return Volume(v); }
    AudioHandler& SetLoop(bool flag = false) { return Loop(flag); }
    AudioHandler& SetPitch(float p = 1) { return Pitch(p); }
    AudioHandler& SetIgnorePause(bool flag = false) { return IgnorePause(flag); }
    AudioHandler& SetIntervals(const std::vector<float>& values) { return Intervals(values); }
    AudioHandler& SetMixerGroup(const AudioMixerGroup& group) { return MixerGroup(group); }

    bool Loop() const { return loop; }
    float Pitch() const { return pitch; }
    float Volume() const { return volume; }
    bool isSoundStarted() const;

    AudioHandler& DisableManagedStopCall();
    AudioHandler& DisableWarning();

    PlayingSound Start() { return StartOn(nullptr); }
    PlayingSound Play() { return StartOn(nullptr); }
    // On a caller-owned source instead of a pooled one.
    PlayingSound Start(sq::AudioSource* source) { return StartOn(source); }
    PlayingSound Play(sq::AudioSource* source) { return StartOn(source); }
    // Starts the request unless its sound plays, then answers the running sound.
    PlayingSound Playing();
    PlayingSound Wait() { return Playing(); }
    // A voice line: moved to VOICE; none when VOICE is muted. `animation_action` is told true
    // now and false when the line completes.
    std::optional<PlayingSound> StartPhrase(Utility::Delegate<void(bool)> animation_action);

    // The running sound's time left, or the length of the sound this starts (0.1 for none).
    explicit operator float();
    float CalculateFullLength() const;

    bool loop = false;
    int repeats = 0;
    float volume = 1;
    int stream_group_id = 0;
    bool duplicates_allowed = true;
    bool ignore_pause = false;
    bool managed_call_stop = true;
    float pitch = 1;
    float start_time = 0;
    std::optional<std::vector<float>> intervals;
    AudioMixerGroup mixer_group;
    std::vector<Utility::Action> complete_action;
    std::vector<Utility::Action> stop_action;
    std::vector<sq::Ref<sq::AudioClip>> audio_clips;
    PlayingSound playingSound;
    CallStack start_call_stack;

private:
    PlayingSound StartOn(sq::AudioSource* source);
    bool RefuseWhilePlaying(const char* name) const;
};

}  // namespace ZUV::Audio

/*
 * Drives one audio source through a sound's life: Play configures it from a handler, then starts
 * either a single clip or a queue routine. A sound ends through CompleteStream, called by the
 * monitor routine or the queue, or through Stop when interrupted; CompleteStream itself goes
 * through Stop, so cleanup sits in one place. The stream keeps its own volume, pitch and mute
 * apart from the values on the source, which the setters work out from these and the group's
 * state. The playing flag guards both endings, so a second call does nothing.
 */
#include "framework/audio/AudioStream.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/audio/AudioHandler.h"
#include "framework/audio/AudioSequenceStream.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/audio/WaitForEndAudio.h"
#include "framework/core/CatchedException.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"

namespace ZUV::Audio {
namespace {

// Float steps that add up to the distance may miss it by a rounding error; within this the
// target is reached, rather than one more step of almost nothing.
constexpr float kSnap = 1e-5f;

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string ListForm(const std::vector<sq::Ref<sq::AudioClip>>& clips) {
    std::string out = "Length = " + std::to_string(clips.size());
    for (size_t i = 0; i < clips.size(); ++i)
        out += "\n" + std::to_string(i) + ":\t" + (clips[i] ? clips[i]->name() : std::string("null"));
    return out;
}

}  // namespace

AudioStream::AudioStream(sq::AudioSource* src_, AudioStreamContainer* container_)
    : src(src_),
      container(container_ ? container_->weak_from_this() : std::weak_ptr<AudioStreamContainer>()) {
    if (src_) src_->playOnAwake = false;
}

PlayingSound AudioStream::Play(AudioHandler& handler, bool firstOnly) {
    sq::AudioSource* source = src.Get();
    if (!source) {
        ZUVDebugExtensions::Error(ZUVDebug::Audio, "Play is called on null AudioSource");
        return PlayingSound::Empty();
    }
    OnComplete = handler.complete_action;
    // The listeners are kept despite the error; an endless sound can still be given an end later
    // through SetLoops.
    if (DevelopmentBuild::IsOn() && handler.repeats < 0 && !OnComplete.empty())
        ZUVDebugExtensions::Error(ZUVDebug::Audio, wrongOnCompleteSubscribe);
    OnStop.Clear();
    for (const Utility::Action& a : handler.stop_action)
        OnStop += a;

    // Must precede SetPitch, which reads this flag to decide whether the time scale applies.
    source->SetIgnoreListenerPause(handler.ignore_pause);
    SetOutputMixerGroup(handler.mixer_group);
    SetPitch(handler.pitch);
    AudioStreamContainer* g = group();
    source->SetMute(g && g->IsMuted());
    // Set before playback starts, because CompleteStream returns at once while this is false, and
    // a queue of missing clips may complete during its start.
    playing = true;
    paused = false;
    mute_self = false;
    SetVolume(handler.volume);

    if (firstOnly) {
        sq::AudioClip* clip = handler.audio_clips.empty() ? nullptr : handler.audio_clips.front().Get();
        source->SetLoop(handler.loop);
        source->SetClip(clip);
        const float length = clip ? clip->length() : 0.0f;
        // Wraps the offset into the clip: 7 seconds into a 3-second clip starts at 1. A missing or
        // empty clip starts at 0, which avoids fmod by zero.
        source->SetTime(handler.start_time > 0 && length > 0 ? std::fmod(handler.start_time, length) : 0.0f);
        source->Play();
        if (!handler.loop && handler.managed_call_stop) StartSoundStopMonitor();
        LogClip("Play");
    } else {
        // The queue waits for each clip's end, which a source still looping from earlier use would
        // not reach.
        source->SetLoop(false);
        source->SetTime(0);
        sequence_playing =
            AudioSequenceStream::Start(shared_from_this(), handler.audio_clips, handler.intervals,
                                       handler.CalculateFullLength(), handler.repeats);
        if (ZUVDebugExtensions::IsEnabled(ZUVDebug::Audio))
            ZUVDebugExtensions::Log(ZUVDebug::Audio, "Playing sequence " + ListForm(handler.audio_clips));
    }
    return PlayingSound(shared_from_this());
}

// volume_self stays without the group's factor: 0.8 under a group factor of 0.5 sends 0.4 to the
// source but remains 0.8 here.
void AudioStream::SetVolume(float volume) {
    volume_self = volume;
    AudioStreamContainer* g = group();
    if (sq::AudioSource* s = src.Get())
        s->SetVolume((g ? g->VolumeMultiplierForStreams() : 1.0f) * volume_self);
}

void AudioStream::SetMute(bool mute) {
    mute_self = mute;
    AudioStreamContainer* g = group();
    if (sq::AudioSource* s = src.Get()) s->SetMute(mute_self || (g && g->IsMuted()));
}

void AudioStream::SetPitch(float pitch) {
    pitch_self = pitch;
    sq::AudioSource* s = src.Get();
    if (!s) return;
    AudioStreamContainer* g = group();
    const bool scaled = g && g->HandleTimeScale() && !s->ignoreListenerPause();
    s->SetPitch(scaled ? pitch * sq::Time::timeScale() : pitch);
}

void AudioStream::SetLoops(int loops) {
    sq::AudioSource* s = src.Get();
    if (sequence_playing) {
        if (s) s->SetLoop(false);
        sequence_playing->repeats = loops;
        return;
    }
    if (loops >= 0) {
        if (s) s->SetLoop(false);
        if (loops >= 2) {
            LogClip(
                "Set repetitions not supported for started single play. Try set number of repetitions before "
                "Start playback.",
                true);
            return;
        }
        // A looping clip runs without a monitor, so turning the loop off must start one, or
        // nothing here would call CompleteStream at the end.
        StartSoundStopMonitor();
        return;
    }
    if (s) s->SetLoop(true);
    KillSoundStopMonitor();
}

void AudioStream::SetOutputMixerGroup(const AudioMixerGroup& group) {
    mixer_group = group;
}

float AudioStream::GetTimeLeft() const {
    if (!playing) return 0.1f;
    if (sequence_playing) return sequence_playing->length;
    sq::AudioSource* s = src.Get();
    sq::AudioClip* clip = s ? s->clip() : nullptr;
    if (!clip) return 0.0f;
    return clip->length() / pitch_self - s->time();
}

// Uses the magnitude of the pitch, as a negative one plays backwards: 3 seconds at pitch -1.5 last
// 2. A queue answers with the length worked out for one pass at its start.
float AudioStream::GetLength() const {
    if (sequence_playing) return sequence_playing->length;
    sq::AudioSource* s = src.Get();
    sq::AudioClip* clip = s ? s->clip() : nullptr;
    if (!clip) return 0.0f;
    return clip->length() / std::fabs(pitch_self);
}

int AudioStream::SequenceRepeats() const {
    return sequence_playing ? sequence_playing->repeats : 0;
}

bool AudioStream::IsPlayingClip(std::string_view name, bool searchInWholeSequence) const {
    if (!playing) return false;
    if (searchInWholeSequence && sequence_playing) return sequence_playing->IsPlayingClip(name);
    return SameName(GetClipName(), name);
}

bool AudioStream::IsAttachedTo(const sq::GameObject* object) const {
    sq::AudioSource* s = src.Get();
    return s && object && &s->gameObject() == object;
}

void AudioStream::StartSoundStopMonitor() {
    if (sound_stop_monitor.IsRunning()) return;
    sound_stop_monitor = Utility::CoroutineHandler::Start(Monitor(weak_from_this()));
}

sq::Coroutine AudioStream::Monitor(std::weak_ptr<AudioStream> weak) {
    WaitForEndAudio wait(weak.lock());
    co_await wait;
    if (auto self = weak.lock()) self->CompleteStream();
}

void AudioStream::KillSoundStopMonitor() {
    Utility::CoroutineHandler::Stop(std::exchange(sound_stop_monitor, {}));
}

// A new change replaces a fade in progress. With no duration the volume is set and the callback
// runs before this returns; the target is clamped to 0..1 just for a real fade.
void AudioStream::SetSmoothVolume(float duration, float target, Utility::Action callback) {
    Utility::CoroutineHandler::Stop(std::exchange(smooth_volume_change_action, {}));
    if (duration > 0) {
        smooth_volume_change_action = Utility::CoroutineHandler::Start(
            Fade(shared_from_this(), std::clamp(target, 0.0f, 1.0f), duration, std::move(callback)));
        return;
    }
    SetVolume(target);
    if (callback) callback();
}

sq::Coroutine AudioStream::Fade(std::shared_ptr<AudioStream> self, float target, float duration,
                                Utility::Action callback) {
    // From 1 to 0 over 2 seconds the rate is 0.5, so a frame of 0.1 seconds moves 0.05. The gap is
    // measured anew each frame, so a SetVolume from outside changes how long the fade takes, not
    // where it ends.
    const float rate = std::fabs(self->volume_self - target) / duration;
    for (;;) {
        if (self->volume_self == target) {
            // Emptied before the callback, which may call Stop; that would otherwise stop the
            // routine it is running in.
            self->smooth_volume_change_action = {};
            if (callback) callback();
            co_return;
        }
        sq::AudioSource* s = self->src.Get();
        // A sound that ignores the pause must fade in real time, or a time scale of 0 would hold
        // the fade.
        const bool unscaled = s && s->ignoreListenerPause();
        const float step = (unscaled ? sq::Time::unscaledDeltaTime() : sq::Time::deltaTime()) * rate;
        const float gap = target - self->volume_self;
        // Assigns the target itself on the last step, which makes the exact comparison above come
        // true.
        self->SetVolume(std::fabs(gap) <= step + kSnap ? target
                                                       : self->volume_self + (gap > 0 ? step : -step));
        co_await sq::NextFrame;
    }
}

void AudioStream::Stop(float fade_duration) {
    sq::AudioSource* s = src.Get();
    if (!s) {
        Stop();
        return;
    }
    // A 3-second fade on a clip with 1 second left is cut to 1, so the fade doesn't outlast the
    // sound.
    if (!s->loop()) fade_duration = std::min(fade_duration, GetTimeLeft());
    std::weak_ptr<AudioStream> weak = weak_from_this();
    SetSmoothVolume(fade_duration, 0, Utility::Action([weak] {
                        if (auto self = weak.lock()) self->Stop();
                    }));
}

void AudioStream::Stop() {
    if (!playing) return;
    std::shared_ptr<AudioStream> keep = shared_from_this();  // the group may drop it below
    Utility::CoroutineHandler::Stop(std::exchange(smooth_volume_change_action, {}));
    if (auto sequence = std::exchange(sequence_playing, nullptr)) sequence->Stop();
    if (AudioStreamContainer* g = group(); g && !IsAttachedTo(g->src_parent())) g->UnbindStream(this);
    KillSoundStopMonitor();
    playing = paused = false;
    if (sq::AudioSource* s = src.Get()) {
        LogClip("Stopped");
        s->Stop();
        s->SetClip(nullptr);
    } else {
        ZUVDebugExtensions::Error(ZUVDebug::Audio, "Stop is called on null AudioSource");
    }
    // Dropped without being called: CompleteStream has taken its copy, and an interrupted sound
    // does not complete.
    OnComplete.clear();
    // Comes last, because a listener may start a new sound on this stream, and cleanup after it
    // would wipe that sound.
    OnStop.InvokeAndClear();
}

void AudioStream::Pause(bool pause) {
    sq::AudioSource* s = src.Get();
    if (!s) {
        ZUVDebugExtensions::Error(ZUVDebug::Audio, "Pause is called on null AudioSource");
        return;
    }
    if (!playing) {
        ZUVDebugExtensions::Error(ZUVDebug::Audio, "Pause is called on non-playing AudioStream");
        return;
    }
    if (paused == pause) return;
    paused = pause;
    if (pause)
        s->Pause();
    else
        s->UnPause();
}

std::string AudioStream::GetClipName() const {
    sq::AudioSource* s = src.Get();
    sq::AudioClip* clip = s ? s->clip() : nullptr;
    return clip ? clip->name() : std::string();
}

void AudioStream::CompleteStream() {
    if (!playing) return;
    std::shared_ptr<AudioStream> keep = shared_from_this();
    // Copied because Stop clears the list; stop listeners therefore run before the completion
    // ones.
    std::vector<Utility::Action> complete = OnComplete;
    LogClip("Completed");
    Stop();
    for (Utility::Action& action : complete) {
        // One throwing callable is logged and the remaining ones still run.
        try {
            action();
        } catch (...) {
            Utility::CatchedException::Log("Audio On Complete", std::current_exception());
        }
    }
}

void AudioStream::LogClip(std::string_view msg, bool error) const {
    // Errors are logged whatever the debug setting says.
    if (!error && !ZUVSettings::settings().audio_controller_debug) return;
    sq::AudioSource* s = src.Get();
    const std::string text = "Audio: " + (s ? s->gameObject().name() : std::string("source is missing")) +
                             " [" + GetClipName() + "] " + std::string(msg);
    if (error)
        sq::Debug::LogError(text);
    else
        sq::Debug::Log(text);
}

}  // namespace ZUV::Audio

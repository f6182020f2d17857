/*
 * Gives callers a handle on a stream through a small core that all copies share. While the core
 * holds the stream, getters read from it and setters pass on to it and return the handle for
 * chaining. When the sound stops, a listener on the stream empties the core, which ends every copy
 * at once. Most operations go through Live, which warns about an ended handle, and the getters
 * then return fixed neutral values.
 */
#include "framework/audio/PlayingSound.h"

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioSequenceStream.h"
#include "framework/audio/AudioStream.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"

namespace ZUV::Audio {

// No stream and warnings off, so using such a handle stays silent.
PlayingSound::PlayingSound() : core_(std::make_shared<Core>()) {}

PlayingSound::PlayingSound(const std::shared_ptr<AudioStream>& stream) : core_(std::make_shared<Core>()) {
    // Leaving here keeps warnings off: only a handle that once had a running sound complains after
    // its end.
    if (!stream || !stream->playing) return;
    core_->stream = stream;
    core_->allowWarnings = true;
    // Detach when the sound ends; the token is the handle, so Dispose can unsubscribe.
    std::weak_ptr<Core> weak = core_;
    // The weak pointer avoids a cycle: the core owns the stream, the stream owns this listener,
    // and a strong capture would keep both alive.
    stream->OnStop += Utility::Action(core_.get(), [weak] {
        if (auto core = weak.lock()) core->stream.reset();
    });
}

const PlayingSound& PlayingSound::Empty() {
    // One core serves every copy; it can be shared because no method attaches a stream to an
    // existing handle.
    static const PlayingSound empty;
    return empty;
}

AudioStream* PlayingSound::stream() const {
    return core_->stream.get();
}

bool PlayingSound::allowWarnings() const {
    return core_->allowWarnings;
}

AudioStream* PlayingSound::Live() const {
    if (AudioStream* s = core_->stream.get()) return s;
    if (core_->allowWarnings)
        ZUVDebugExtensions::Warning(ZUVDebug::Audio,
                                    "Can not access the stream because it is already completed!");
    return nullptr;
}

// Reads the core directly rather than through Live, so polling an ended handle logs nothing.
bool PlayingSound::IsPlaying() const {
    return core_->stream && core_->stream->playing;
}

bool PlayingSound::IsSequence() const {
    AudioStream* s = Live();
    return s && s->IsSequence();
}

bool PlayingSound::IsPaused() const {
    AudioStream* s = Live();
    return s && s->paused;
}

float PlayingSound::Volume() const {
    AudioStream* s = Live();
    return s ? s->volume_self : 1.0f;
}

bool PlayingSound::Mute() const {
    AudioStream* s = Live();
    return s && s->mute_self;
}

bool PlayingSound::Loop() const {
    AudioStream* s = Live();
    if (!s) return false;
    if (s->IsSequence()) return s->SequenceRepeats() == -1;
    return s->source() && s->source()->loop();
}

// -1 stands for endless. A single clip knows only endless or none, while a sequence reports its
// own repeat count.
int PlayingSound::Loops() const {
    AudioStream* s = Live();
    if (!s) return 0;
    if (s->IsSequence()) return s->SequenceRepeats();
    return s->source() && s->source()->loop() ? -1 : 0;
}

bool PlayingSound::IgnoreListenerPause() const {
    AudioStream* s = Live();
    return s && s->source() && s->source()->ignoreListenerPause();
}

sq::AudioClip* PlayingSound::Clip() const {
    AudioStream* s = Live();
    return s && s->source() ? s->source()->clip() : nullptr;
}

float PlayingSound::Time() const {
    AudioStream* s = Live();
    return s && s->source() ? s->source()->time() : 0.0f;
}

float PlayingSound::Pitch() const {
    AudioStream* s = Live();
    return s ? s->pitch_self : 1.0f;
}

AudioMixerGroup PlayingSound::MixerGroup() const {
    AudioStream* s = Live();
    return s ? s->mixer_group : AudioMixerGroup();
}

float PlayingSound::Length() const {
    AudioStream* s = Live();
    return s ? s->GetLength() : 0.1f;
}

float PlayingSound::TimeLeft() const {
    AudioStream* s = Live();
    return s ? s->GetTimeLeft() : 0.1f;
}

PlayingSound& PlayingSound::Volume(float volume) {
    if (AudioStream* s = Live()) s->SetVolume(volume < 0 ? 1.0f : volume);
    return *this;
}

PlayingSound& PlayingSound::Loop(bool loop) {
    return Loops(loop ? -1 : 0);
}

PlayingSound& PlayingSound::Loops(int loops) {
    if (AudioStream* s = Live()) s->SetLoops(loops);
    return *this;
}

PlayingSound& PlayingSound::Mute(bool mute) {
    if (AudioStream* s = Live()) s->SetMute(mute);
    return *this;
}

PlayingSound& PlayingSound::Pitch(float pitch) {
    if (AudioStream* s = Live()) s->SetPitch(pitch);
    return *this;
}

PlayingSound& PlayingSound::MixerGroup(const AudioMixerGroup& group) {
    if (AudioStream* s = Live()) s->SetOutputMixerGroup(group);
    return *this;
}

PlayingSound& PlayingSound::Time(float seconds) {
    if (AudioStream* s = Live(); s && s->source()) s->source()->SetTime(seconds);
    return *this;
}

PlayingSound& PlayingSound::FadeVolume(float target, float duration, Utility::Action callback) {
    if (AudioStream* s = Live()) s->SetSmoothVolume(duration, target, std::move(callback));
    return *this;
}

PlayingSound& PlayingSound::Pause(bool pause) {
    if (AudioStream* s = Live()) s->Pause(pause);
    return *this;
}

PlayingSound& PlayingSound::Stop() {
    if (AudioStream* s = Live()) s->Stop();
    return *this;
}

PlayingSound& PlayingSound::Stop(float fade_duration) {
    if (AudioStream* s = Live()) s->Stop(fade_duration);
    return *this;
}

PlayingSound& PlayingSound::OnComplete(Utility::Action action) {
    if (action.IsNull()) return *this;
    // Taken without Live, because subscribing late is allowed and should not warn.
    AudioStream* s = core_->stream.get();
    if (!s) {
        Utility::NextFrameCall::Add(std::move(action));
        return *this;
    }
    // An endless sound does not complete by itself, so development builds report the subscription;
    // the listener is added all the same. It also keeps a playing sound from being stopped by the
    // solo rule of its group.
    if (DevelopmentBuild::IsOn() && Loops() < 0)
        ZUVDebugExtensions::Error(ZUVDebug::Audio, AudioStream::wrongOnCompleteSubscribe);
    s->OnComplete.push_back(std::move(action));
    return *this;
}

PlayingSound& PlayingSound::OnStop(Utility::Action action) {
    if (action.IsNull()) return *this;
    if (AudioStream* s = core_->stream.get())
        s->OnStop += std::move(action);
    else
        Utility::NextFrameCall::Add(std::move(action));
    return *this;
}

void PlayingSound::Dispose() {
    // The listener is matched by its token, the core's address, so the empty body is enough to
    // remove it. The local pointer keeps the stream alive until that is done. Every copy of the
    // handle is detached, while the sound itself plays on.
    if (auto s = std::exchange(core_->stream, nullptr)) s->OnStop -= Utility::Action(core_.get(), [] {});
}

bool PlayingSound::operator==(const PlayingSound& other) const {
    return core_->stream == other.core_->stream;
}

bool PlayingSound::keepWaiting() {
    // The wait ends when the stop listener empties the core, not when the playing flag drops. An
    // ended handle holds the caller only until IsValidPlay turns true.
    if (core_->stream) return true;
    return !AudioControllerBase::IsValidPlay();
}

}  // namespace ZUV::Audio

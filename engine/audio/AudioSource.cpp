/*
 * Drives mixer voices for one component: Play owns a single main voice, PlayOneShot layers extra
 * ones over it, and the setters push params_ to all of them through Sync. Voices are held only by
 * handle, so one that ends in the mixer simply stops resolving and no callback is needed.
 * startFrame_ holds the position while no main voice is alive; Play uses it up, and the time
 * getters fall back to it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceRefs.h"

namespace sq {

namespace {
AudioMixer& Mixer() {
    return AudioMixer::Instance();
}
}  // namespace

void AudioSource::VisitFields(FieldVisitor& v) {
    ClipRef ref{clip_ ? clip_->resourceName() : std::string()};
    v("clip", ref);
    // The clip travels by name. Reading back the same name leaves the clip and its voices alone,
    // while an empty name clears it.
    if (v.IsReading() && ref.name != (clip_ ? clip_->resourceName() : std::string()))
        SetClip(ref.empty() ? nullptr : AudioClip::Load(ref.name));
    v("volume", params_.volume);
    v("pitch", params_.pitch);
    v("loop", params_.loop);
    v("mute", params_.mute);
    v("ignoreListenerPause", params_.ignoreListenerPause);
    v("playOnAwake", playOnAwake);
    if (v.IsReading()) {
        // Reading writes straight into params_ and bypasses the setters, so their clamps are
        // repeated before the values reach live voices.
        params_.volume = std::clamp(params_.volume, 0.0f, 1.0f);
        params_.pitch = std::clamp(params_.pitch, -3.0f, 3.0f);
        Sync();
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    StopVoices();
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.Get() == clip) return;
    // Stop comes before the assignment because it also resets startFrame_, which counts frames of
    // the old clip.
    Stop();
    clip_ = clip;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject().name() +
                          "': cannot play while disabled or inactive; enable it first");
        return;
    }
    Audio::EnsureInit();
    // Ending the current main voice first makes a second Play restart the clip instead of layering
    // it; one-shots keep sounding.
    Mixer().Stop(voice_);
    voice_ = clip_ ? Mixer().Start(clip_->shared(), params_, startFrame_) : VoiceHandle{};
    startFrame_ = 0;
    paused_ = false;
}

void AudioSource::StopVoices() {
    Mixer().Stop(voice_);
    voice_ = {};
    for (VoiceHandle h : oneShots_)
        Mixer().Stop(h);
    oneShots_.clear();
}

void AudioSource::Stop() {
    StopVoices();
    startFrame_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_ || !Mixer().Alive(voice_)) return;
    Mixer().SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    Mixer().SetPaused(voice_, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    // The mixer counts a paused voice as alive, so paused_ has to be checked too.
    return !paused_ && Mixer().Alive(voice_);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) return;
    Audio::EnsureInit();
    // Handles of finished one-shots are dropped here, which keeps the list from growing with every
    // call.
    std::erase_if(oneShots_, [](VoiceHandle h) { return !Mixer().Alive(h); });
    VoiceParams p = params_;
    p.loop = false;
    if (VoiceHandle h = Mixer().Start(clip->shared(), p, 0, volumeScale); h.generation != 0)
        oneShots_.push_back(h);
}

// The new source has no clip when AddComponent enables it, so playOnAwake does nothing and Play is
// called explicitly. A 2 s clip at time scale 0.5 gets a delay of 1 scaled second, which lasts 2
// real ones.
void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
    // Destroy's delay runs in scaled time; the clip plays in real time.
    Engine::Destroy(go, clip->length() * std::max(Time::timeScale(), 0.01f));
}

float AudioSource::time() const {
    if (!clip_) return 0;
    double frame = startFrame_;
    Mixer().Alive(voice_, &frame);
    return static_cast<float>(frame / clip_->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (clip_)
        SetTimeSamples(static_cast<int>(std::floor(static_cast<double>(seconds) * clip_->frequency())));
}

int AudioSource::timeSamples() const {
    if (!clip_) return 0;
    double frame = startFrame_;
    Mixer().Alive(voice_, &frame);
    return static_cast<int>(std::floor(frame));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    // The last valid position is one before the sample count: with 1000 samples, a request for
    // 1000 becomes 999. The inner max keeps the upper bound from falling below 0 for an empty
    // clip.
    const double frame = std::clamp<double>(samples, 0, std::max(0, clip_->samples() - 1));
    if (Mixer().Alive(voice_))
        Mixer().Seek(voice_, frame);
    else
        startFrame_ = frame;
}

void AudioSource::Sync() {
    Mixer().SetParams(voice_, params_);
    VoiceParams once = params_;
    // One-shots follow volume, pitch and mute but must not inherit loop, or they would never end.
    once.loop = false;
    for (VoiceHandle h : oneShots_)
        Mixer().SetParams(h, once);
}

void AudioSource::SetVolume(float volume) {
    params_.volume = std::clamp(volume, 0.0f, 1.0f);
    Sync();
}

void AudioSource::SetPitch(float pitch) {
    params_.pitch = std::clamp(pitch, -3.0f, 3.0f);
    Sync();
}

void AudioSource::SetLoop(bool loop) {
    params_.loop = loop;
    Sync();
}

void AudioSource::SetMute(bool mute) {
    params_.mute = mute;
    Sync();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    params_.ignoreListenerPause = ignore;
    Sync();
}

}  // namespace sq

/*
 * Runs one sound group around a pool of streams that sit on a single holder object. A new sound
 * takes an idle stream from the pool, or adds one, and the solo rule first stops what the group
 * already plays. Volume and mute are kept at group level and pushed down to the sources, each
 * combined with the stream's own setting. Stop and is-playing questions go to the pool first and
 * then to registered callbacks, which answer through a shared counter for sounds played elsewhere.
 * Every list that outside code might change during a call is copied before it is walked.
 */
#include "framework/audio/AudioStreamContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/CatchedException.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"

namespace ZUV::Audio {
namespace {

// Float steps that add up to the distance may miss it by a rounding error; within this the
// target is reached, rather than one more step of almost nothing.
constexpr float kSnap = 1e-5f;

// Also the factor that turns a speed per second into the size of one fade step, so the wait and
// the step stay in proportion.
constexpr float kFadeStepSeconds = 0.2f;
constexpr size_t kStreamWarningCount = 16;

}  // namespace

AudioStreamContainer::AudioStreamContainer(const AudioGroupSettings& settings, std::string name_)
    : name(std::move(name_)), group_settings(settings), solo_playing(settings.isSoloGroup) {
    // A group with no saved values starts at full volume and unmuted; only a stored 1 counts as
    // muted.
    volume = sq::PlayerPrefs::GetFloat(std::string(settings_volume_pref) + name, 1.0f);
    mute = sq::PlayerPrefs::GetInt(std::string(settings_muted_pref) + name, 0) == 1;
    src_parent();
}

AudioStreamContainer::~AudioStreamContainer() {
    // Fade works through a bare pointer to this group, so it must not outlive it.
    Utility::CoroutineHandler::Stop(fadeVolumeAction);
}

sq::GameObject* AudioStreamContainer::src_parent() {
    // The reference gives null once the object is destroyed. The streams of the old holder stay in
    // the pool, but GetEmpty passes over them because they are not attached to the new one.
    if (sq::GameObject* h = holder.Get()) return h;
    sq::GameObject* h = sq::GameObject::Create("[" + name + "] AudioSources");
    sq::Engine::DontDestroyOnLoad(h);
    holder = h;
    return h;
}

int AudioStreamContainer::OfferStopped(const std::string* clip, int count) {
    // The callbacks share one counter, which starts at the pool's own count: 2 streams stopped
    // here and one callback adding 1 return 3. Walking a copy lets a callback register another,
    // and a throwing one is logged without keeping the rest from running.
    for (auto& callback : std::vector<CounterCallback>(stopSound)) {
        try {
            callback(clip, count);
        } catch (...) {
            Utility::CatchedException::Log("Audio group " + name, std::current_exception());
        }
    }
    return count;
}

int AudioStreamContainer::StopSound(std::string_view clip, float fade_duration) {
    if (clip.empty()) return 0;
    ZUVDebugExtensions::Log(ZUVDebug::Audio,
                            "StopSound " + std::string(clip) + " with fade " + std::to_string(fade_duration));
    int count = 0;
    // The copy also shares ownership, so a stream unbound while the loop runs stays alive until
    // the loop is done.
    for (auto& s : std::vector<std::shared_ptr<AudioStream>>(streams)) {
        if (!s->IsPlayingClip(clip, true)) continue;
        s->Stop(fade_duration);
        ++count;
    }
    // The callbacks take a pointer to a string, which a string_view cannot give; it is valid only
    // during the call.
    const std::string text(clip);
    return OfferStopped(&text, count);
}

void AudioStreamContainer::StopSounds(float fade_duration) {
    const auto snapshot = streams;
    for (auto& s : snapshot)
        s->Stop(fade_duration);
    // The null name means any clip. The count starts at the pool size, idle streams included.
    OfferStopped(nullptr, static_cast<int>(snapshot.size()));
}

// The callbacks are asked only when no pooled stream matches, and they get the name alone:
// searchInWholeSequence affects just the pool. A counter above zero means that at least one of
// them plays the clip.
bool AudioStreamContainer::IsSoundPlaying(std::string_view clip, bool searchInWholeSequence) {
    if (clip.empty()) return false;
    for (auto& s : streams)
        if (s->IsPlayingClip(clip, searchInWholeSequence)) return true;
    int counter = 0;
    const std::string text(clip);
    for (auto& callback : std::vector<CounterCallback>(soundPlayingRequest)) {
        try {
            callback(&text, counter);
        } catch (...) {
            Utility::CatchedException::Log("Audio group " + name, std::current_exception());
        }
    }
    return counter > 0;
}

bool AudioStreamContainer::IsSoundPlayingAny() {
    for (auto& s : streams)
        if (s->playing) return true;
    int counter = 0;
    for (auto& callback : std::vector<CounterCallback>(soundPlayingRequest)) {
        try {
            callback(nullptr, counter);
        } catch (...) {
            Utility::CatchedException::Log("Audio group " + name, std::current_exception());
        }
    }
    return counter > 0;
}

std::optional<PlayingSound> AudioStreamContainer::GetPlaying(std::string_view clip) {
    if (clip.empty()) return std::nullopt;
    for (auto& s : streams)
        if (s->IsPlayingClip(clip, true)) return PlayingSound(s);
    return std::nullopt;
}

std::vector<PlayingSound> AudioStreamContainer::GetAllPlaying() {
    std::vector<PlayingSound> out;
    for (auto& s : streams)
        if (s->playing) out.emplace_back(s);
    return out;
}

std::shared_ptr<AudioStream> AudioStreamContainer::GetEmpty() {
    sq::GameObject* parent = src_parent();
    // A stream counts as free until its playing flag is set, so two calls in a row can return the
    // same one if the first was not started in between.
    for (auto& s : streams)
        if (s->IsAttachedTo(parent) && !s->playing) return s;
    ZUVDebugExtensions::Log(ZUVDebug::Audio, "Creating new stream on group " + name);
    // Tested before the new stream joins, so with a limit of 16 the first report comes while the
    // 17th is being made, and again for each one after it.
    if (DevelopmentBuild::IsOn() && streams.size() >= kStreamWarningCount) LogTooManyStreams();
    auto stream = std::make_shared<AudioStream>(parent->AddComponent<sq::AudioSource>(), this);
    BindStream(stream);
    return stream;
}

void AudioStreamContainer::LogTooManyStreams() const {
    std::string text =
        "Too many [" + std::to_string(streams.size()) + "] sound streams are created for " + name +
        " group.\nIt is recommended to take measures to reduce their number.\nList active streams "
        "now:\n";
    const sq::GameObject* parent = holder.Get();
    // The printed numbers are positions in the pool, so they skip idle streams and those left from
    // an earlier holder.
    for (size_t i = 0; i < streams.size(); ++i)
        if (streams[i]->IsAttachedTo(parent) && streams[i]->playing)
            text += std::to_string(i) + ". " + streams[i]->GetClipName() + "\n";
    ZUVDebugExtensions::Error(ZUVDebug::Audio, text);
}

void AudioStreamContainer::BindStream(const std::shared_ptr<AudioStream>& stream) {
    // Binding twice is harmless: a null or already pooled stream changes nothing.
    if (stream && std::find(streams.begin(), streams.end(), stream) == streams.end())
        streams.push_back(stream);
}

void AudioStreamContainer::UnbindStream(const AudioStream* stream) {
    std::erase_if(streams, [stream](const std::shared_ptr<AudioStream>& s) { return s.get() == stream; });
}

// In a solo group a playing sound with OnComplete listeners is spared, since stopping it would cut
// off the completion they wait for; it is logged as an error and plays on beside the new one. With
// 3 streams and 1 spared, the callbacks start from a count of 2.
void AudioStreamContainer::OnPrepareNewSound() {
    if (!solo_playing) return;
    int spared = 0;
    const auto snapshot = streams;
    for (auto& s : snapshot) {
        if (!s->OnComplete.empty() && s->playing) {
            ++spared;
            ZUVDebugExtensions::Error(ZUVDebug::Audio,
                                      "[" + name + "] Sound " + s->GetClipName() +
                                          " cannot be stopped due to SOLO playback, as it has "
                                          "listeners for OnComplete.");
            continue;
        }
        s->Stop();
    }
    OfferStopped(nullptr, static_cast<int>(snapshot.size()) - spared);
}

void AudioStreamContainer::Mute(bool param, bool save_prefs) {
    mute = param;
    if (save_prefs) {
        sq::PlayerPrefs::SetInt(std::string(settings_muted_pref) + name, param ? 1 : 0);
        Utility::NextFrameCall::SavePrefs();
    }
    // A stream muted on its own is left alone, so unmuting the group does not make it audible.
    for (auto& s : streams)
        if (!s->mute_self)
            if (sq::AudioSource* src = s->source()) src->SetMute(param);
    groupMuted.Invoke(param);
}

void AudioStreamContainer::ApplyVolume() {
    // Three factors multiply: group volume 0.5, settings multiplier 0.8 and the stream's own 0.5
    // give 0.2 on the source. Listeners get the group part only, here 0.4.
    for (auto& s : streams)
        if (sq::AudioSource* src = s->source()) src->SetVolume(VolumeMultiplierForStreams() * s->volume_self);
    const float effective = VolumeMultiplierForStreams();
    for (auto& callback : std::vector<std::function<void(float)>>(groupVolumeChanged)) {
        try {
            callback(effective);
        } catch (...) {
            Utility::CatchedException::Log("Audio group " + name, std::current_exception());
        }
    }
}

// The value is taken as given; only the fading overload clamps it.
void AudioStreamContainer::SetVolume(float value, bool save_prefs) {
    if (save_prefs) {
        sq::PlayerPrefs::SetFloat(std::string(settings_volume_pref) + name, value);
        Utility::NextFrameCall::SavePrefs();
    }
    volume = value;
    ApplyVolume();
}

void AudioStreamContainer::SetVolume(float value, float duration, bool save_prefs) {
    if (duration <= 0) {
        SetVolume(value, save_prefs);
        return;
    }
    if (save_prefs) {
        // The final value is saved at the start, so the preference does not depend on the fade
        // running to its end.
        sq::PlayerPrefs::SetFloat(std::string(settings_volume_pref) + name, value);
        Utility::NextFrameCall::SavePrefs();
    }
    // The old fade has to stop first, or two of them would pull the volume towards different
    // targets.
    Utility::CoroutineHandler::Stop(std::exchange(fadeVolumeAction, {}));
    fadeVolumeAction = Utility::CoroutineHandler::Start(Fade(this, std::clamp(value, 0.0f, 1.0f), duration));
}

sq::Coroutine AudioStreamContainer::Fade(AudioStreamContainer* self, float target, float duration) {
    // The step is fixed from the starting distance: from 1 to 0 over 1 second it is 1 / 1 * 0.2 =
    // 0.2, giving 0.8, 0.6, 0.4, 0.2 and 0.
    const float step = std::fabs(self->volume - target) / duration * kFadeStepSeconds;
    for (;;) {
        // Reached one wait after the last step, or at once if the volume was already there. The
        // exact comparison works because the last step assigns the target itself instead of adding
        // to the volume.
        if (self->volume == target) {
            self->fadeVolumeAction = {};
            co_return;
        }
        const float gap = target - self->volume;
        self->volume = std::fabs(gap) <= step + kSnap ? target : self->volume + (gap > 0 ? step : -step);
        self->ApplyVolume();
        co_await sq::WaitForSecondsRealtime{kFadeStepSeconds};
    }
}

void AudioStreamContainer::HandleTimeScale(bool handle) {
    handle_time_scale = handle;
    // Each source goes back to its stream's own pitch, whichever way the flag changes.
    for (auto& s : streams)
        if (sq::AudioSource* src = s->source()) src->SetPitch(s->pitch_self);
}

void AudioStreamContainer::OnSoundPlayingRequest(CounterCallback callback) {
    // An empty function is dropped here, as calling it later would throw.
    if (callback) soundPlayingRequest.push_back(std::move(callback));
}

void AudioStreamContainer::OnStopSound(CounterCallback callback) {
    if (callback) stopSound.push_back(std::move(callback));
}

void AudioStreamContainer::OnGroupVolumeChanged(std::function<void(float)> callback) {
    if (callback) groupVolumeChanged.push_back(std::move(callback));
}

}  // namespace ZUV::Audio

/*
 * Translates calls that name a StreamGroup into calls on the index-based base class. The volume,
 * mute, stop and query methods look the group up and do nothing, or answer zero or false, when it
 * is missing. Each PlaySound overload builds an AudioHandler with Play, sets group, volume and
 * loop through Configure, then starts it. The overloads that take an AudioSource go through
 * StartOn, which adds pitch and the completion action and returns the remaining time.
 */
#include "framework/audio/AudioController.h"

namespace ZUV {
namespace {

using Audio::AudioHandler;

// Returns the handler it was given, so callers keep it in a named local: a temporary would not
// bind to the reference, and the result must not outlive it.
AudioHandler& Configure(AudioHandler& h, AudioController::StreamGroup group, float volume, bool loop) {
    return h.Group(static_cast<int>(group)).Volume(volume).Loop(loop);
}

// For three names and an interval of 0.5, AddIntervals receives {0.5, 0.5, 0.5}, on top of the
// pauses Play has read from "||" entries. A handler without clips is left as it is, and so is any
// handler when the interval is zero or negative.
AudioHandler WithPauses(const std::vector<std::string>& names, float interval) {
    AudioHandler h = AudioController::Play(names);
    if (interval > 0 && !h.audio_clips.empty()) h.AddIntervals(std::vector<float>(names.size(), interval));
    return h;
}

// The time left is read straight after Start, so it describes the sound as it begins.
float StartOn(AudioHandler& h, sq::AudioSource* source, float pitch, Utility::Action on_complete) {
    return h.Pitch(pitch).OnComplete(std::move(on_complete)).Start(source).TimeLeft();
}

}  // namespace

// The enum value is used directly as an index into the group table. An index outside it gives null
// and an error line, hence the null checks in the methods below.
Audio::AudioStreamContainer* AudioController::GetGroup(StreamGroup group) {
    return GetGroup(static_cast<int>(group));
}

// Passes false for saving, so the new volume is not written to the settings.
void AudioController::SetStreamsVolume(StreamGroup group, float volume) {
    if (auto* g = GetGroup(group)) g->SetVolume(volume, false);
}

// The sounds branch reaches every group that is not music-like, VOICE included, and not just FX.
void AudioController::SetStreamsVolume(float volume, bool is_music) {
    if (is_music)
        SetMusicVolume(volume);
    else
        SetSoundsVolume(volume);
}

void AudioController::MuteStreams(StreamGroup group, bool param, bool save_settings) {
    if (auto* g = GetGroup(group)) g->Mute(param, save_settings);
}

// The flag is inverted, since groups store muting: true unmutes music. The choice is always saved.
void AudioController::EnableMusic(bool param) {
    MuteStreams(StreamGroup::MUSIC, !param, true);
}

void AudioController::StopSound(std::string_view name, StreamGroup group) {
    if (auto* g = GetGroup(group)) g->StopSound(name, 0);
}

void AudioController::Release(StreamGroup group) {
    if (auto* g = GetGroup(group)) g->StopSounds(0);
}

// Zero can mean a silent group or a missing one; the missing one also logs an error.
float AudioController::GetGroupVolume(StreamGroup group) {
    auto* g = GetGroup(group);
    return g ? g->Volume() : 0.0f;
}

bool AudioController::IsSoundPlaying(std::string_view name, StreamGroup group) {
    auto* g = GetGroup(group);
    return g && g->IsSoundPlaying(name);
}

Audio::PlayingSound AudioController::PlaySound(sq::AudioClip* clip, StreamGroup group, float volume_override,
                                               bool loop) {
    AudioHandler h = Play(clip);
    return Configure(h, group, volume_override, loop).Start();
}

Audio::PlayingSound AudioController::PlaySound(std::string_view name, StreamGroup group,
                                               float volume_override, bool loop) {
    AudioHandler h = Play(name);
    return Configure(h, group, volume_override, loop).Start();
}

Audio::PlayingSound AudioController::PlaySound(const std::vector<sq::AudioClip*>& clips, StreamGroup group,
                                               const std::vector<float>& intervals, float volume_override,
                                               bool loop) {
    AudioHandler h = Play(clips);
    // An empty list means "not given" and leaves the handler's own intervals untouched.
    if (!intervals.empty()) h.Intervals(intervals);
    return Configure(h, group, volume_override, loop).Start();
}

Audio::PlayingSound AudioController::PlaySound(const std::vector<std::string>& names, StreamGroup group,
                                               float interval, float volume_override, bool loop) {
    AudioHandler h = WithPauses(names, interval);
    return Configure(h, group, volume_override, loop).Start();
}

float AudioController::PlaySound(sq::AudioSource* source, sq::AudioClip* clip, StreamGroup group,
                                 float volume_override, bool loop, float pitch, Utility::Action on_complete) {
    AudioHandler h = Play(clip);
    return StartOn(Configure(h, group, volume_override, loop), source, pitch, std::move(on_complete));
}

float AudioController::PlaySound(sq::AudioSource* source, std::string_view name, StreamGroup group,
                                 float volume_override, bool loop, float pitch, Utility::Action on_complete) {
    // An unknown name yields an empty handler, which is still configured and started like any
    // other.
    AudioHandler h = Play(name);
    return StartOn(Configure(h, group, volume_override, loop), source, pitch, std::move(on_complete));
}

float AudioController::PlaySound(sq::AudioSource* source, const std::vector<sq::AudioClip*>& clips,
                                 StreamGroup group, const std::vector<float>& intervals,
                                 float volume_override, bool loop, float pitch, Utility::Action on_complete) {
    AudioHandler h = Play(clips);
    if (!intervals.empty()) h.Intervals(intervals);
    return StartOn(Configure(h, group, volume_override, loop), source, pitch, std::move(on_complete));
}

float AudioController::PlaySound(sq::AudioSource* source, const std::vector<std::string>& names,
                                 StreamGroup group, float interval, float volume_override, bool loop,
                                 float pitch, Utility::Action on_complete) {
    // The pauses are worked out before the source is involved, so this form and the one without a
    // source queue names identically.
    AudioHandler h = WithPauses(names, interval);
    return StartOn(Configure(h, group, volume_override, loop), source, pitch, std::move(on_complete));
}

}  // namespace ZUV

/*
 * Adds StreamGroup overloads on top of the index-based sound front. Calls that carry a group act
 * on that group alone, while the inherited forms without one cover the whole system. PlaySound
 * comes in two families: one returns a PlayingSound, the other plays on a given AudioSource and
 * returns seconds. Both accept a clip, a name, or a list of either.
 */
#pragma once
// The sound front by named group, for code that knows FX, VOICE and MUSIC:
//   AudioController::PlaySound("hit_rock");                      // FX, once
//   AudioController::PlaySound("bubbles", StreamGroup::FX, 0.6f, true);
//   AudioController::MuteStreams(StreamGroup::MUSIC, true, true); // saved
#include <string>
#include <string_view>
#include <vector>

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/StreamGroup.h"

namespace ZUV {

// The using-declarations are needed because an overload declared here hides every base method of
// the same name; without them GetGroup(int) or StopSound(name, fade) would not be found through
// this class.
class AudioController : public Audio::AudioControllerBase {
public:
    using Audio::AudioControllerBase::GetGroup;
    using Audio::AudioControllerBase::IsSoundPlaying;
    using Audio::AudioControllerBase::Release;
    using Audio::AudioControllerBase::StopSound;
    using StreamGroup = Audio::StreamGroup;
    using PlayingSound = Audio::PlayingSound;

    static Audio::AudioStreamContainer* GetGroup(StreamGroup group);
    static void SetStreamsVolume(StreamGroup group, float volume);
    // Same call with the arguments swapped, so either order compiles.
    static void SetStreamsVolume(float volume, StreamGroup group) { SetStreamsVolume(group, volume); }
    static void SetStreamsVolume(float volume, bool is_music);
    // Not saved unless asked for, whereas EnableMusic always saves.
    static void MuteStreams(StreamGroup group, bool param, bool save_settings = false);
    static void EnableMusic(bool param);
    // Stops without a fade and returns nothing; the inherited StopSound(name) searches all groups
    // and returns a count.
    static void StopSound(std::string_view name, StreamGroup group);
    // Stops whatever the group plays, music included if MUSIC is passed.
    static void Release(StreamGroup group);
    static float GetGroupVolume(StreamGroup group);
    static float GetStreamVolume(StreamGroup group) { return GetGroupVolume(group); }
    // Looks in one group only; without a group the inherited form asks each of them.
    static bool IsSoundPlaying(std::string_view name, StreamGroup group);

    // A null clip logs an error and ends up as an empty handler.
    static PlayingSound PlaySound(sq::AudioClip* clip, StreamGroup group = StreamGroup::FX,
                                  float volume_override = 1, bool loop = false);
    static PlayingSound PlaySound(std::string_view name, StreamGroup group = StreamGroup::FX,
                                  float volume_override = 1, bool loop = false);
    // Leave `intervals` empty to play the clips with the handler's default spacing.
    static PlayingSound PlaySound(const std::vector<sq::AudioClip*>& clips,
                                  StreamGroup group = StreamGroup::FX,
                                  const std::vector<float>& intervals = {}, float volume_override = 1,
                                  bool loop = false);
    // With `interval` > 0, that pause before each name.
    static PlayingSound PlaySound(const std::vector<std::string>& names, StreamGroup group = StreamGroup::FX,
                                  float interval = 0, float volume_override = 1, bool loop = false);

    // On a caller-owned source; the answer is the sound's time left in seconds.
    static float PlaySound(sq::AudioSource* source, sq::AudioClip* clip, StreamGroup group = StreamGroup::FX,
                           float volume_override = 1, bool loop = false, float pitch = 1,
                           Utility::Action on_complete = {});
    static float PlaySound(sq::AudioSource* source, std::string_view name,
                           StreamGroup group = StreamGroup::FX, float volume_override = 1, bool loop = false,
                           float pitch = 1, Utility::Action on_complete = {});
    // The source comes first in this family, which keeps these overloads apart from the ones that
    // return a PlayingSound.
    static float PlaySound(sq::AudioSource* source, const std::vector<sq::AudioClip*>& clips,
                           StreamGroup group = StreamGroup::FX, const std::vector<float>& intervals = {},
                           float volume_override = 1, bool loop = false, float pitch = 1,
                           Utility::Action on_complete = {});
    // Entries starting with "||" are read as pauses here too, because the list goes through
    // Play(names).
    static float PlaySound(sq::AudioSource* source, const std::vector<std::string>& names,
                           StreamGroup group = StreamGroup::FX, float interval = 0, float volume_override = 1,
                           bool loop = false, float pitch = 1, Utility::Action on_complete = {});
};

// The StreamGroup forms of the handler's group setters.
class AudioHandlerExtensions {
public:
    // Hands back the same handler so that the chain can go on.
    static Audio::AudioHandler& Group(Audio::AudioHandler& handler, Audio::StreamGroup group) {
        return handler.Group(static_cast<int>(group));
    }
    // A second spelling of Group with the same effect.
    static Audio::AudioHandler& SetGroup(Audio::AudioHandler& handler, Audio::StreamGroup group) {
        return handler.Group(static_cast<int>(group));
    }
};

}  // namespace ZUV

#pragma once
// One sound group: its pool of audio sources under the object "[" + name + "] AudioSources"
// (it survives scene loads), its saved volume ("zuvgroupvolume" + name) and mute
// ("zuvgroupmuted" + name), group fades in unscaled 0.2 s steps and the solo rule. Pooled
// sources are never destroyed: the pool grows to the most sounds that played at once.
//   AudioStreamContainer& music = *AudioControllerBase::GetGroup(2);
//   music.SetVolume(0, 1.0f);   // fade out over a second
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/PlayingSound.h"
#include "framework/core/AudioGroupSettings.h"
#include "framework/core/SafeEvent.h"

namespace ZUV::Audio {

class AudioStreamContainer : public std::enable_shared_from_this<AudioStreamContainer> {
public:
    static constexpr std::string_view settings_volume_pref = "zuvgroupvolume";
    static constexpr std::string_view settings_muted_pref = "zuvgroupmuted";

    // A clip name (none for "any") and a counter that modules playing outside the pool raise.
    using CounterCallback = std::function<void(const std::string* name, int& counter)>;

    // Reads the saved volume and mute; makes the source holder. Made with make_shared (streams
    // hold their group weakly).
    AudioStreamContainer(const AudioGroupSettings& settings, std::string name);
    // Ends a running group fade; the holder and its sources stay in their scene.
    ~AudioStreamContainer();
    AudioStreamContainer(const AudioStreamContainer&) = delete;
    AudioStreamContainer& operator=(const AudioStreamContainer&) = delete;

    int StopSound(std::string_view name, float fade_duration = 0);
    void StopSounds(float fade_duration = 0);
    void Release() { StopSounds(0); }
    bool IsSoundPlaying(std::string_view name, bool searchInWholeSequence = false);
    bool IsSoundPlayingAny();
    std::optional<PlayingSound> GetPlaying(std::string_view name);
    std::vector<PlayingSound> GetAllPlaying();
    // A free pooled stream; a new source on the holder when every one is busy.
    std::shared_ptr<AudioStream> GetEmpty();
    void BindStream(const std::shared_ptr<AudioStream>& stream);
    void UnbindStream(const AudioStream* stream);
    // The solo rule, before every new sound of the group.
    void OnPrepareNewSound();

    void Mute(bool param, bool save_prefs = false);
    bool IsMuted() const { return mute; }
    bool IsMusicLike() const { return group_settings.isMusicLike; }
    float Volume() const { return volume; }
    void Volume(float value) { SetVolume(value, false); }
    void SetVolume(float value, bool save_prefs = false);
    // A fade to `value` (clamped to 0..1) in steps every 0.2 s of unscaled time.
    void SetVolume(float value, float duration, bool save_prefs = false);
    float VolumeMultiplierForStreams() const { return volume * group_settings.volume_multiplier; }
    bool Solo() const { return solo_playing; }
    void Solo(bool solo) { solo_playing = solo; }
    bool HandleTimeScale() const { return handle_time_scale; }
    void HandleTimeScale(bool handle);

    void OnSoundPlayingRequest(CounterCallback callback);
    void OnStopSound(CounterCallback callback);
    void OnGroupVolumeChanged(std::function<void(float)> callback);
    void OnGroupMuted(Utility::Delegate<void(bool)> listener) { groupMuted += std::move(listener); }

    const std::string& stream_type_name() const { return name; }
    const AudioGroupSettings& settings() const { return group_settings; }
    const std::vector<std::shared_ptr<AudioStream>>& elements() const { return streams; }
    // The holder, made again if something destroyed it.
    sq::GameObject* src_parent();

private:
    static sq::Coroutine Fade(AudioStreamContainer* self, float target, float duration);
    void ApplyVolume();
    int OfferStopped(const std::string* name, int count);
    void LogTooManyStreams() const;

    std::string name;
    AudioGroupSettings group_settings;
    sq::Ref<sq::GameObject> holder;
    std::vector<std::shared_ptr<AudioStream>> streams;
    float volume = 1;
    bool handle_time_scale = false;
    bool mute = false;
    bool solo_playing = false;
    sq::RoutineHandle fadeVolumeAction;
    std::vector<CounterCallback> soundPlayingRequest, stopSound;
    std::vector<std::function<void(float)>> groupVolumeChanged;
    Utility::SafeEvent<void(bool)> groupMuted;
};

}  // namespace ZUV::Audio

#pragma once
// The front of the framework's sound system: the groups of the settings (FX, VOICE, MUSIC,
// ...), the listener's volume (saved under "ZUVMainVolume"), mute and pause, and the
// scene-change gate: when a scene change darkens the screen, every group that is not music
// stops its sounds and new sounds are refused until the new scene is half loaded.
//   AudioControllerBase::Play("click").IgnorePause(true).Start();
//   AudioControllerBase::PlayMusic("sea");
// State is made on first use and lives for the run. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioHandler.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/audio/PlayingSound.h"

namespace sq {
class Transform;
class Toggle;
}  // namespace sq

namespace ZUV::Audio {

class AudioControllerBase {
public:
    static constexpr std::string_view main_volume_settings_pref = "ZUVMainVolume";
    static constexpr std::string_view PAUSE = "||";

    static AudioHandler Play(std::string_view name);
    static AudioHandler Play(const std::vector<std::string>& names);
    static AudioHandler Play(sq::AudioClip* clip);
    static AudioHandler Play(const std::vector<sq::AudioClip*>& clips);
    static AudioHandler PlayRandom(const std::vector<std::string>& names);
    static AudioHandler PlayRandom(const std::vector<sq::AudioClip*>& clips);
    static PlayingSound PlayMusic(std::string_view name, float volume = 1, bool loop = true);
    static PlayingSound PlayMusic(sq::AudioClip* clip, float volume = 1, bool loop = true);
    static PlayingSound PlayVoice(std::string_view name, float volume_override = 1, bool loop = false);

    static void SetVolume(float volume, bool save_prefs = false);
    static float GetVolume();
    static void Mute(bool main_mute, bool save_prefs = false) {
        SetVolume(main_mute ? 0.0f : 1.0f, save_prefs);
    }
    static bool IsMuted() { return GetVolume() == 0; }
    static void Pause(bool param);
    static bool IsPaused();
    static void SetSoundsVolume(float volume, bool save_prefs = false);
    static void SetMusicVolume(float volume, bool save_prefs = false);
    [[deprecated(
        "Deprecated! Use Mute(bool) for disable all AudioSources in game OR mute each Groups!")]] static void
    MuteAllStreams(bool mute, bool save_prefs = false);
    [[deprecated(
        "Deprecated! Use Mute(bool) for disable all AudioSources in game OR mute each Groups!")]] static void
    EnableSounds(bool enable, bool save_prefs = false);
    static int StopSound(std::string_view name) { return StopSound(name, 0); }
    static int StopSound(std::string_view name, float fade_duration);
    static void Release(bool leave_music = false);
    static void ReleaseLeaveMusic();

    // The group at `index`; none (with an error line) outside the table.
    static AudioStreamContainer* GetGroup(int index);
    static std::vector<AudioStreamContainer*> GetGroups();
    static std::vector<AudioStreamContainer*> GetGroups(bool music_like);
    static sq::AudioClip* GetSound(std::string_view name);
    static bool IsEnabledSounds();
    static bool IsSoundPlaying(std::string_view name, bool searchInWholeSequence = false);
    static bool IsValidPlay();

    // The scene loader tells the gate when a change has darkened the screen and how far the
    // new scene has loaded; `is_loading_level` answers whether a change is in progress.
    static void OnSceneTransitionStart();
    static void OnSceneLoadProgressChange(float percent);
    static void SetSceneLoaderQuery(std::function<bool()> is_loading_level);
    // Whether a darkened screen releases the sounds (on at start).
    static void ReleaseOnChangeScene(bool enabled);

    // The hidden menu's "Enable Music" toggle (object of that name) under `parent`.
    static sq::Toggle* AddMuteMusicToHiddenMenu(sq::Transform* parent);

    // Forgets every group and setting, as at the start of a run (tests; Engine::Reset).
    static void Reset();

protected:
    static void EnsureInit();
};

}  // namespace ZUV::Audio

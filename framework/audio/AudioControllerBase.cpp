/*
 * Runs the sound system from one process-wide State. Most entry points call EnsureInit, directly
 * or through the group getters, and the first such call restores the saved volume and builds one
 * container per configured group. The Play forms resolve names or clips into an AudioHandler,
 * empty on failure, which the caller configures and starts. Volume, mute and stop calls fan out
 * over the containers. A separate flag, valid_play, is closed by a scene transition and reopened
 * by load progress or by IsValidPlay itself.
 */
#include "framework/audio/AudioControllerBase.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <random>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdsInterop.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"
#include "framework/core/ZUVSettings.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/utils/RandomSeed.h"

namespace ZUV::Audio {
namespace {

// The groups own their containers, and the getters hand out raw pointers to them, so such a
// pointer should not be kept across Reset.
struct State {
    bool initialized = false;
    bool valid_play = true;
    bool release_on_change_scene = true;
    std::vector<std::shared_ptr<AudioStreamContainer>> groups;
    std::function<bool()> is_loading_level;
    sq::Connection resetHook;
};

// Kept for the whole process: groups hold routines and objects that must not be torn down by
// static destruction after the engine is gone.
State& S() {
    static State* s = new State;
    // Checked on each access, so a hook that has been disconnected is connected again at the next
    // use.
    if (!s->resetHook.Connected()) s->resetHook = sq::Engine::OnReset([] { AudioControllerBase::Reset(); });
    return *s;
}

// The seconds after "||", read in the C locale whatever the process locale is; none for
// text that is not a finite number (surrounding blanks and a leading '+' are allowed).
std::optional<float> ParsePause(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand.
    if (text.starts_with('+')) text.remove_prefix(1);
    float value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The whole text must be consumed: " +0.5 " gives 0.5, while "0.5s" stops at the "s" and gives
    // none.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// `count` must be at least 1, since count - 1 would wrap around for zero; both callers turn empty
// lists away first.
size_t RandomIndex(size_t count) {
    static Utility::RandomStream<std::mt19937> stream("audio");
    return std::uniform_int_distribution<size_t>(0, count - 1)(stream.Get());
}

}  // namespace

void AudioControllerBase::EnsureInit() {
    State& s = S();
    if (s.initialized) return;
    // Set before the work below, so a call that comes back into this class during the setup
    // returns at once instead of starting it again.
    s.initialized = true;
    s.valid_play = true;
    const float volume = sq::PlayerPrefs::GetFloat(main_volume_settings_pref, 1.0f);
    sq::AudioListener::SetVolume(volume);
    sq::AudioListener::SetPause(false);
    // Volumes under 0.01 count as silence for ads: 0.005 mutes them, 0.01 does not.
    ADS::Core::AdsInterop::muteSounds(volume < 0.01f);
    const auto& settings = ZUVSettings::settings().audio_groups;
    // The position in the settings list becomes the group's index, so reordering audio_groups
    // changes which group FX, VOICE and MUSIC refer to.
    for (size_t i = 0; i < settings.size(); ++i)
        s.groups.push_back(std::make_shared<AudioStreamContainer>(
            settings[i], AudioGroupSettings::GetDefaultNameGroup(static_cast<int32_t>(i))));
}

// The reset hook stays connected and the stored volume is untouched; the next EnsureInit reads it
// again and rebuilds the groups.
void AudioControllerBase::Reset() {
    State& s = S();
    s.groups.clear();
    s.initialized = false;
    s.valid_play = true;
    s.release_on_change_scene = true;
    s.is_loading_level = nullptr;
}

AudioHandler AudioControllerBase::Play(std::string_view name) {
    return Play(std::vector<std::string>{std::string(name)});
}

// Builds clips and the pause before each one. {"||0.5", "a", "||1", "b", "||2"} gives the clips a
// and b with the intervals {0.5, 1, 2}, the last being the pause after b.
AudioHandler AudioControllerBase::Play(const std::vector<std::string>& names) {
    EnsureInit();
    if (names.empty()) {
        ZUVDebugExtensions::Error(ZUVDebug::Audio, "ArgumentNull - Audio clip names can not be empty!");
        return AudioHandler();
    }
    // A single entry is always looked up as a sound name, so "||" has no special meaning here and
    // no intervals are set.
    if (names.size() == 1) {
        sq::AudioClip* clip = GetSound(names.front());
        return clip ? AudioHandler({clip}) : AudioHandler();
    }
    std::vector<sq::AudioClip*> clips;
    std::vector<float> intervals;
    float sum = 0;
    for (const std::string& entry : names) {
        if (entry.starts_with(PAUSE)) {
            // Consecutive pauses add up; one that cannot be read adds nothing and is skipped.
            if (auto pause = ParsePause(std::string_view(entry).substr(PAUSE.size()))) sum += *pause;
            continue;
        }
        // A name without a clip is left out, and the pause gathered so far carries over to the
        // next clip that is found.
        if (sq::AudioClip* clip = GetSound(entry)) {
            intervals.push_back(sum);
            clips.push_back(clip);
            sum = 0;
        }
    }
    if (clips.empty()) {
        ZUVDebugExtensions::Error(ZUVDebug::Audio,
                                  "No sound was found for a queue! Sound Names: " + JoinNames(names));
        return AudioHandler();
    }
    // A trailing pause makes the interval list one longer than the clip list.
    if (sum > 0) intervals.push_back(sum);
    AudioHandler handler(clips);
    handler.Intervals(intervals);
    return handler;
}

AudioHandler AudioControllerBase::Play(sq::AudioClip* clip) {
    return Play(std::vector<sq::AudioClip*>{clip});
}

AudioHandler AudioControllerBase::Play(const std::vector<sq::AudioClip*>& clips) {
    EnsureInit();
    if (clips.empty()) {
        ZUVDebugExtensions::Error(ZUVDebug::Audio, "ArgumentNull - AudioClips can not be empty!");
        return AudioHandler();
    }
    // A null passed to the single-clip form arrives here as a list of one, so this check covers it
    // too.
    if (!clips.front()) {
        ZUVDebugExtensions::Error(ZUVDebug::Audio, "You're trying to play a NULL AudioClip! Check it.");
        return AudioHandler();
    }
    return AudioHandler(clips);
}

// An empty list goes to Play for its error line, because RandomIndex cannot draw from nothing.
// Otherwise one entry is drawn and played alone.
AudioHandler AudioControllerBase::PlayRandom(const std::vector<std::string>& names) {
    if (names.empty()) return Play(names);
    return Play(names[RandomIndex(names.size())]);
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<sq::AudioClip*>& clips) {
    if (clips.empty()) return Play(clips);
    return Play(clips[RandomIndex(clips.size())]);
}

PlayingSound AudioControllerBase::PlayMusic(std::string_view name, float volume, bool loop) {
    return Play(name)
        .Group(AudioGroupSettings::MUSIC)
        .Volume(volume)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

PlayingSound AudioControllerBase::PlayMusic(sq::AudioClip* clip, float volume, bool loop) {
    return Play(clip)
        .Group(AudioGroupSettings::MUSIC)
        .Volume(volume)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

PlayingSound AudioControllerBase::PlayVoice(std::string_view name, float volume_override, bool loop) {
    return Play(name)
        .Group(AudioGroupSettings::VOICE)
        .Volume(volume_override)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

void AudioControllerBase::SetVolume(float volume, bool save_prefs) {
    EnsureInit();
    sq::AudioListener::SetVolume(volume);
    // An unsaved change ends here, so the stored volume is still the earlier one and comes back
    // after a Reset.
    if (!save_prefs) return;
    sq::PlayerPrefs::SetFloat(main_volume_settings_pref, volume);
    Utility::NextFrameCall::SavePrefs();
    ADS::Core::AdsInterop::muteSounds(volume < 0.01f);
}

// Initializes first, so the earliest caller already sees the saved volume and not the listener's
// starting value.
float AudioControllerBase::GetVolume() {
    EnsureInit();
    return sq::AudioListener::volume();
}

void AudioControllerBase::Pause(bool param) {
    EnsureInit();
    sq::AudioListener::SetPause(param);
}

bool AudioControllerBase::IsPaused() {
    EnsureInit();
    return sq::AudioListener::pause();
}

void AudioControllerBase::SetSoundsVolume(float volume, bool save_prefs) {
    for (AudioStreamContainer* g : GetGroups(false))
        g->SetVolume(volume, save_prefs);
}

void AudioControllerBase::SetMusicVolume(float volume, bool save_prefs) {
    for (AudioStreamContainer* g : GetGroups(true))
        g->SetVolume(volume, save_prefs);
}

void AudioControllerBase::MuteAllStreams(bool mute, bool save_prefs) {
    for (AudioStreamContainer* g : GetGroups())
        g->Mute(mute, save_prefs);
}

// Music groups are included, unlike in SetSoundsVolume.
void AudioControllerBase::EnableSounds(bool enable, bool save_prefs) {
    for (AudioStreamContainer* g : GetGroups())
        g->Mute(!enable, save_prefs);
}

// Adds up what each group reports, as the same name may be playing in several.
int AudioControllerBase::StopSound(std::string_view name, float fade_duration) {
    int count = 0;
    for (AudioStreamContainer* g : GetGroups())
        count += g->StopSound(name, fade_duration);
    return count;
}

void AudioControllerBase::Release(bool leave_music) {
    if (leave_music) {
        ReleaseLeaveMusic();
        return;
    }
    for (AudioStreamContainer* g : GetGroups())
        g->StopSounds(0);
}

void AudioControllerBase::ReleaseLeaveMusic() {
    for (AudioStreamContainer* g : GetGroups(false))
        g->StopSounds(0);
}

AudioStreamContainer* AudioControllerBase::GetGroup(int index) {
    EnsureInit();
    State& s = S();
    // The negative test comes before the cast, which would turn -1 into a huge index. With three
    // groups the valid indices are 0 to 2.
    if (index < 0 || static_cast<size_t>(index) >= s.groups.size()) {
        ZUVDebugExtensions::Error(ZUVDebug::Audio, "There is no sound group " + std::to_string(index) + " (" +
                                                       std::to_string(s.groups.size()) +
                                                       " groups); add it to audio_groups of the settings");
        return nullptr;
    }
    return s.groups[static_cast<size_t>(index)].get();
}

// Returns a fresh list, so callers loop over their own copy of the pointers and not over the
// shared vector.
std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups() {
    EnsureInit();
    std::vector<AudioStreamContainer*> out;
    for (auto& g : S().groups)
        out.push_back(g.get());
    return out;
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups(bool music_like) {
    std::vector<AudioStreamContainer*> out;
    for (AudioStreamContainer* g : GetGroups())
        if (g->IsMusicLike() == music_like) out.push_back(g);
    return out;
}

// Clip names are resolved by the localization manager, so every name-based Play depends on it.
sq::AudioClip* AudioControllerBase::GetSound(std::string_view name) {
    return LocalizationManager::GetSound(name);
}

// False when the main volume is zero or when no group is unmuted, which includes having no groups
// at all.
bool AudioControllerBase::IsEnabledSounds() {
    if (GetVolume() == 0) return false;
    for (AudioStreamContainer* g : GetGroups())
        if (!g->IsMuted()) return true;
    return false;
}

bool AudioControllerBase::IsSoundPlaying(std::string_view name, bool searchInWholeSequence) {
    for (AudioStreamContainer* g : GetGroups())
        if (g->IsSoundPlaying(name, searchInWholeSequence)) return true;
    return false;
}

// Asking can also reopen the gate: if it is closed but no query is set, or the query says no load
// is running, it opens. Otherwise a load that ended without reporting more than half would leave
// sounds refused for good.
bool AudioControllerBase::IsValidPlay() {
    EnsureInit();
    State& s = S();
    if (!s.valid_play && !(s.is_loading_level && s.is_loading_level())) s.valid_play = true;
    return s.valid_play;
}

void AudioControllerBase::OnSceneTransitionStart() {
    EnsureInit();
    // With the switch off, neither the release nor the closing of the gate takes place.
    if (!S().release_on_change_scene) return;
    ReleaseLeaveMusic();
    S().valid_play = false;
}

void AudioControllerBase::OnSceneLoadProgressChange(float percent) {
    EnsureInit();
    // Exactly 0.5 still refuses and 0.51 accepts; a later, lower report closes the gate again.
    S().valid_play = percent > 0.5f;
}

// May be called before first use, since EnsureInit leaves the query alone. Reset clears it, so it
// has to be set again afterwards.
void AudioControllerBase::SetSceneLoaderQuery(std::function<bool()> is_loading_level) {
    S().is_loading_level = std::move(is_loading_level);
}

// Also survives EnsureInit, but Reset turns it back on.
void AudioControllerBase::ReleaseOnChangeScene(bool enabled) {
    S().release_on_change_scene = enabled;
}

sq::Toggle* AudioControllerBase::AddMuteMusicToHiddenMenu(sq::Transform* parent) {
    constexpr std::string_view label = "Enable Music";
    sq::GameObject* go = sq::GameObject::Create(label, parent);
    go->AddComponent<sq::RectTransform>();
    auto* toggle = go->AddComponent<sq::Toggle>();
    sq::GameObject* text = sq::GameObject::Create("Label", &go->transform());
    text->AddComponent<sq::RectTransform>();
    text->AddComponent<sq::Text>()->SetText(label);
    AudioStreamContainer* music = GetGroup(AudioGroupSettings::MUSIC);
    // Shows the current state without firing the change event; a missing music group shows as off.
    toggle->SetIsOnWithoutNotify(music && !music->IsMuted());
    toggle->onValueChanged.Connect([](bool on) {
        // Looks the group up at each change instead of capturing a pointer, which Reset could
        // leave dangling. The flag is inverted: on means not muted.
        if (AudioStreamContainer* g = GetGroup(AudioGroupSettings::MUSIC)) g->Mute(!on);
    });
    return toggle;
}

}  // namespace ZUV::Audio

#include "framework/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "framework/core/ZUVDebug.h"

namespace ZUV::Localization {
namespace {

using Dictionary = std::map<std::string, sq::Ref<sq::AudioClip>, std::less<>>;

struct SoundStorage {
    Dictionary language_sounds;
    Dictionary nonlanguage_sounds;
};

struct State {
    std::optional<SoundStorage> storage;
    sq::Connection resetHook;
};

State& S() {
    static State s;
    if (!s.resetHook.Connected())
        s.resetHook = sq::Engine::OnReset([] { LocalizationManager::ResetSounds(); });
    return s;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void Add(Dictionary& dictionary, sq::AudioClip* clip) {
    std::string key = Lower(clip->name());
    if (dictionary.contains(key)) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "Can't add sound [" + clip->name() + "]");
        return;
    }
    dictionary.emplace(std::move(key), sq::Ref<sq::AudioClip>(clip));
}

// A language-independent dictionary that is empty answers "found" with no clip, so a
// project without such clips looks names up without error lines.
bool TryGetSoundNonLang(const SoundStorage& storage, const std::string& key, sq::AudioClip*& clip) {
    if (storage.nonlanguage_sounds.empty()) {
        clip = nullptr;
        return true;
    }
    auto it = storage.nonlanguage_sounds.find(key);
    if (it == storage.nonlanguage_sounds.end()) return false;
    clip = it->second.Get();
    return true;
}

}  // namespace

sq::AudioClip* LocalizationManager::GetSound(std::string_view name) {
    State& s = S();
    if (!s.storage) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "You try to get the AudioClip [" +
                                                              std::string(name) + "] early. " +
                                                              std::string(earlyTryMessage));
        return nullptr;
    }
    const std::string key = Lower(name);
    if (auto it = s.storage->language_sounds.find(key); it != s.storage->language_sounds.end())
        return it->second.Get();
    sq::AudioClip* clip = nullptr;
    if (TryGetSoundNonLang(*s.storage, key, clip)) return clip;
    ZUVDebugExtensions::Error(ZUVDebug::Localization, "Sound [" + std::string(name) + "] not found!");
    return nullptr;
}

void LocalizationManager::AddSound(sq::AudioClip* clip, bool multilanguage) {
    State& s = S();
    if (!clip) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "You try to add the NULL AudioClip");
        return;
    }
    if (!s.storage) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization, "You try to add the AudioClip [" + clip->name() +
                                                              "] early. " + std::string(earlyTryMessage));
        return;
    }
    Add(multilanguage ? s.storage->language_sounds : s.storage->nonlanguage_sounds, clip);
}

void LocalizationManager::InitSoundStorage(std::string_view language) {
    State& s = S();
    s.storage.emplace();
    for (sq::AudioClip* clip : sq::AudioClip::LoadAll("Sounds/NonLanguage"))
        Add(s.storage->nonlanguage_sounds, clip);
    if (language.empty()) return;
    for (sq::AudioClip* clip : sq::AudioClip::LoadAll("Sounds/MultiLanguage/" + std::string(language)))
        Add(s.storage->language_sounds, clip);
}

bool LocalizationManager::HasSoundStorage() {
    return S().storage.has_value();
}

void LocalizationManager::ResetSounds() {
    S().storage.reset();
}

}  // namespace ZUV::Localization

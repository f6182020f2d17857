#pragma once
// Where the localized clips of the current language live, and which language is ready.
// Clips are keyed by their name in lower case. OnLanguageLoaded is raised every time a
// language has been made ready (its clips loaded, the choice saved); its texts may still be
// on their way.
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/core/Language.h"
#include "framework/core/SafeEvent.h"

namespace ZUV::Localization {

class LocalizationStorage {
public:
    using SoundMap = std::map<std::string, sq::Ref<sq::AudioClip>, std::less<>>;

    static Utility::SafeEvent<void(Language)>& OnLanguageLoaded();

    SoundMap language_sounds;
    SoundMap nonlanguage_sounds;
    Language loaded_lang = Language::None;

    virtual ~LocalizationStorage() = default;
    virtual void InitLanguage() = 0;
    virtual void InitLanguage(Language required_lang) = 0;
    // loaded_lang, or the detected language (unchecked) while none is ready.
    virtual Language GetLoadedLang();
    virtual bool IsLanguageReady() { return loaded_lang != Language::None; }
    virtual bool TryGetSoundLang(std::string_view name, sq::AudioClip*& clip);
    // Answers true with no clip when the project has no language-independent clips.
    virtual bool TryGetSoundNonLang(std::string_view name, sq::AudioClip*& clip);

    // Makes `lang` the ready language: starts its texts, saves the choice when asked and
    // raises OnLanguageLoaded. Nothing while it is None.
    void SetReadyLanguage(Language lang, bool save);
    // Keyed by the lower-case name; a name already present keeps the first clip (error line).
    static void AddSound(sq::AudioClip* clip, SoundMap& dictionary);
    static std::string ToLower(std::string_view s);
};

}  // namespace ZUV::Localization

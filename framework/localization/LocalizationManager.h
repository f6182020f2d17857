#pragma once
// Localized content by name. This holds the sound side: clips by name, looked up first among
// the current language's clips ("Sounds/MultiLanguage/<language>/") and then among the
// language-independent ones ("Sounds/NonLanguage/"). Names compare in lower case.
//   sq::AudioClip* click = LocalizationManager::GetSound("click");
// Until the clip storage exists every lookup logs the early-access error and answers none.
// Main thread only.
#include <string>
#include <string_view>

namespace sq {
class AudioClip;
}

namespace ZUV::Localization {

class LocalizationManager {
public:
    static constexpr std::string_view earlyTryMessage =
        "Resources are still being analyzed. Everything should be ready during the transition from the "
        "initialization scene.";

    // The clip, or none (logged on the Localization channel).
    static sq::AudioClip* GetSound(std::string_view name);
    // Adds a clip to the language (multilanguage) or language-independent dictionary; a name
    // already present keeps the first clip.
    static void AddSound(sq::AudioClip* clip, bool multilanguage);

    // Makes the clip storage: the language-independent clips, then those of `language` (an
    // enumerator name such as "English"; empty for none).
    static void InitSoundStorage(std::string_view language);
    static bool HasSoundStorage();
    // No storage (tests; Engine::Reset).
    static void ResetSounds();
};

}  // namespace ZUV::Localization

/*
 * Passes a clip lookup straight to LocalizationManager and returns its answer, without keeping
 * anything.
 */
#include "framework/localization/LanguageAudio.h"

#include "framework/localization/LocalizationManager.h"

namespace ZUV::Localization {

sq::AudioClip* LanguageAudio::GetSoundByName(std::string_view name, bool /*multilanguage*/) {
    return LocalizationManager::GetSound(name);
}

}  // namespace ZUV::Localization

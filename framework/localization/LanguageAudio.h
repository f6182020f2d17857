#pragma once
// Clips by name for the sound players: the localized clip of the current language first,
// then the language-independent one. The flag is accepted and not used.
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace ZUV::Localization {

class LanguageAudio {
public:
    static sq::AudioClip* GetSoundByName(std::string_view name, bool multilanguage);
};

}  // namespace ZUV::Localization

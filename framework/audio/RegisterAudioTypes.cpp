/*
 * Registers two component types by calling their StaticType(), whose results are not used.
 */
#include "framework/audio/RegisterAudioTypes.h"

#include "framework/audio/AudioToggle.h"
#include "framework/audio/ButtonClickSound.h"

namespace ZUV::Audio {

void RegisterAudioTypes() {
    ButtonClickSound::StaticType();
    AudioToggle::StaticType();
}

}  // namespace ZUV::Audio

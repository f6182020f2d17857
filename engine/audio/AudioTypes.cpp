/*
 * Calls StaticType on each audio component so that its type is registered.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace sq {

void RegisterAudioTypes() {
    AudioSource::StaticType();
    AudioListener::StaticType();
}

}  // namespace sq

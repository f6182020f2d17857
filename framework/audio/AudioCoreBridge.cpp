/*
 * Passes the flag to the audio groups one by one; an exception ends the loop with later groups
 * unchanged.
 */
#include "framework/audio/AudioCoreBridge.h"

#include "framework/audio/AudioControllerBase.h"

namespace ZUV::Audio {

void AudioCoreBridge::ChangeHandleTimeScaleForAudio(bool handle) {
    try {
        for (AudioStreamContainer* g : AudioControllerBase::GetGroups())
            g->HandleTimeScale(handle);
    } catch (...) {
    }
}

}  // namespace ZUV::Audio

/*
 * Keeps the master volume and the pause flag as global state and sends both to the mixer on every
 * change, since SetListener takes them as a pair.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace sq {

namespace {
float gVolume = 1;
bool gPaused = false;
}  // namespace

float AudioListener::volume() {
    return gVolume;
}

void AudioListener::SetVolume(float volume) {
    gVolume = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer::Instance().SetListener(gVolume, gPaused);
}

bool AudioListener::pause() {
    return gPaused;
}

void AudioListener::SetPause(bool paused) {
    gPaused = paused;
    AudioMixer::Instance().SetListener(gVolume, gPaused);
}

}  // namespace sq

/*
 * Polls a weakly held stream, so waiting does not keep it alive.
 */
#include "framework/audio/WaitForEndAudio.h"

#include "engine/core/Time.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/AudioStreamContainer.h"

namespace ZUV::Audio {

bool WaitForEndAudio::keepWaiting() {
    std::shared_ptr<AudioStream> s = stream.lock();
    sq::AudioSource* source = s ? s->source() : nullptr;
    if (!source) return false;  // a destroyed source ends the wait
    if (AudioStreamContainer* g = s->group(); g && g->HandleTimeScale() && !source->ignoreListenerPause())
        source->SetPitch(s->pitch_self * sq::Time::timeScale());
    // The position covers a paused source: halted at sample 4800 it keeps the wait, at 0 it ends
    // it.
    return source->isPlaying() || source->timeSamples() != 0;
}

}  // namespace ZUV::Audio

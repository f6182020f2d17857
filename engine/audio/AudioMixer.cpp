/*
 * Plays clips as voices held in reusable slots, all under one lock because game code and the audio
 * thread both reach them. Start fills a free slot and returns a handle; Find resolves it only
 * while the voice is active and the generation still matches. Mix renders samples while Advance
 * only moves positions, and both go through Moves and Step. Step releases a voice whose clip has
 * ended.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace sq {

AudioMixer& AudioMixer::Instance() {
    static AudioMixer* m = new AudioMixer();  // never destroyed: the audio thread may outlive statics
    return *m;
}

// Callers hold lock_, since the pointer is good only while voices_ cannot change.
AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) {
    if (h.generation == 0 || h.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[h.slot];
    return v.active && v.generation == h.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) const {
    return const_cast<AudioMixer*>(this)->Find(h);
}

VoiceHandle AudioMixer::Start(std::shared_ptr<const ClipSamples> clip, const VoiceParams& params,
                              double startFrame, float volumeScale) {
    // An empty clip is refused because later code needs at least one frame: the clamps to frames -
    // 1 and the fmod by the length.
    if (!clip || clip->frames <= 0) return {};
    std::lock_guard g(lock_);
    size_t slot = 0;
    while (slot < voices_.size() && voices_[slot].active)
        ++slot;
    if (slot == voices_.size()) voices_.emplace_back();
    Voice& v = voices_[slot];
    v.clip = std::move(clip);
    v.params = params;
    v.volumeScale = volumeScale;
    // The position stays below the frame count, which Mix relies on when it indexes the samples.
    v.position = std::clamp(startFrame, 0.0, static_cast<double>(v.clip->frames - 1));
    v.paused = false;
    v.active = true;
    return {static_cast<uint32_t>(slot), v.generation};
}

void AudioMixer::Release(Voice& v) {
    v.active = false;
    v.clip.reset();
    // Raising the generation makes old handles to this slot stale; 0 is skipped on wraparound
    // because Find treats it as no voice.
    if (++v.generation == 0) v.generation = 1;
}

void AudioMixer::Stop(VoiceHandle voice) {
    std::lock_guard g(lock_);
    if (Voice* v = Find(voice)) Release(*v);
}

void AudioMixer::SetParams(VoiceHandle voice, const VoiceParams& params) {
    std::lock_guard g(lock_);
    if (Voice* v = Find(voice)) v->params = params;
}

void AudioMixer::SetPaused(VoiceHandle voice, bool paused) {
    std::lock_guard g(lock_);
    if (Voice* v = Find(voice)) v->paused = paused;
}

void AudioMixer::Seek(VoiceHandle voice, double frame) {
    std::lock_guard g(lock_);
    if (Voice* v = Find(voice))
        v->position = std::clamp(frame, 0.0, static_cast<double>(v->clip->frames - 1));
}

bool AudioMixer::Alive(VoiceHandle voice, double* frame) const {
    std::lock_guard g(lock_);
    const Voice* v = Find(voice);
    if (v && frame) *frame = v->position;
    return v != nullptr;
}

int AudioMixer::liveVoices() const {
    std::lock_guard g(lock_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::Clear() {
    std::lock_guard g(lock_);
    for (Voice& v : voices_)
        if (v.active) Release(v);
}

void AudioMixer::SetListener(float volume, bool paused) {
    std::lock_guard g(lock_);
    listenerVolume_ = volume;
    listenerPaused_ = paused;
}

bool AudioMixer::Moves(const Voice& v) const {
    return v.active && !v.paused && (!listenerPaused_ || v.params.ignoreListenerPause);
}

bool AudioMixer::Step(Voice& v, double frames) {
    v.position += frames;
    const double length = static_cast<double>(v.clip->frames);
    if (v.position < length) return true;
    if (v.params.loop) {
        // One step may pass the end several times, so fmod is used: in a clip of 100 frames, 250.5
        // becomes 50.5.
        v.position = std::fmod(v.position, length);
        return true;
    }
    Release(v);
    return false;
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0) return;
    std::lock_guard g(lock_);
    // Half a second of a 44100 Hz clip at pitch 2 moves 44100 frames. A negative pitch counts as
    // 0, so the voice holds its position.
    for (Voice& v : voices_)
        if (Moves(v)) Step(v, seconds * v.clip->frequency * std::max(0.0f, v.params.pitch));
}

void AudioMixer::Mix(float* out, int frames, int channels, int rate) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    std::lock_guard g(lock_);
    for (Voice& v : voices_) {
        if (!Moves(v)) continue;
        const std::shared_ptr<const ClipSamples> clip = v.clip;  // Step may release it
        const ClipSamples& c = *clip;
        // Clip frames per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz output steps 0.5.
        const double step = static_cast<double>(c.frequency) / rate * std::max(0.0f, v.params.pitch);
        // A muted voice is still stepped, so its position keeps moving and it can end while
        // silent.
        const float gain = v.params.mute ? 0.0f : v.params.volume * v.volumeScale * listenerVolume_;
        // A mono clip feeds its one channel to both sides.
        const int right = c.channels > 1 ? 1 : 0;
        for (int i = 0; i < frames; ++i) {
            // Linear interpolation towards the next frame (the first one when looping).
            const int64_t at = static_cast<int64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            const int64_t next = at + 1 < c.frames ? at + 1 : (v.params.loop ? 0 : at);
            const float* a = &c.data[static_cast<size_t>(at) * c.channels];
            const float* b = &c.data[static_cast<size_t>(next) * c.channels];
            const float left = a[0] + (b[0] - a[0]) * frac;
            const float rightSample = a[right] + (b[right] - a[right]) * frac;
            float* o = out + static_cast<size_t>(i) * channels;
            if (channels == 1) {
                o[0] += 0.5f * (left + rightSample) * gain;
            } else {
                o[0] += left * gain;
                o[1] += rightSample * gain;
            }
            // Once released, v has no clip to step through; it adds nothing to the rest of the
            // buffer.
            if (!Step(v, step)) break;
        }
    }
    // Clamped after the voices are summed, since the sum may pass 1 even when no single voice
    // does.
    for (float* o = out; o != out + static_cast<size_t>(frames) * channels; ++o)
        *o = std::clamp(*o, -1.0f, 1.0f);
}

}  // namespace sq

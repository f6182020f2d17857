#pragma once
// The voices that are sounding and the one lock around them. The main thread starts, stops
// and tunes voices; play positions move either on the SDL audio thread (Mix, by the samples
// it consumes) or in a frame phase (Advance, by frame time, for the null backend). Both apply
// the same rules: pitch scales the rate, a looping voice wraps, any other voice ends at its
// clip's end and its handle stops resolving. Module internals; game code uses AudioSource.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace sq {

// A clip's samples, shared with voices so that a clip freed on the main thread stays valid
// for the audio thread until its voice lets go.
struct ClipSamples {
    std::vector<float> data;  // interleaved, -1..1
    int channels = 1;
    int frequency = 44100;
    int64_t frames = 0;
};

struct VoiceParams {
    float volume = 1;
    float pitch = 1;  // negative values hold the position
    bool loop = false;
    bool mute = false;
    bool ignoreListenerPause = false;
};

struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: none
    bool operator==(const VoiceHandle&) const = default;
};

class AudioMixer {
public:
    static AudioMixer& Instance();

    // None when the clip is empty. `volumeScale` multiplies the params' volume (one-shots).
    VoiceHandle Start(std::shared_ptr<const ClipSamples> clip, const VoiceParams& params, double startFrame,
                      float volumeScale = 1);
    void Stop(VoiceHandle voice);
    void SetParams(VoiceHandle voice, const VoiceParams& params);
    void SetPaused(VoiceHandle voice, bool paused);
    void Seek(VoiceHandle voice, double frame);
    // True while the voice sounds or is paused; `frame` gets its position.
    bool Alive(VoiceHandle voice, double* frame = nullptr) const;
    int liveVoices() const;
    void Clear();

    void SetListener(float volume, bool paused);

    // Null backend: moves every voice by `seconds` of its clip's time.
    void Advance(double seconds);
    // SDL backend: fills `out` (frames x channels floats) with the sum of the voices,
    // resampled to `rate`, and moves them by what was consumed.
    void Mix(float* out, int frames, int channels, int rate);

private:
    struct Voice {
        std::shared_ptr<const ClipSamples> clip;
        VoiceParams params;
        float volumeScale = 1;
        double position = 0;  // frames of the clip
        bool paused = false;
        uint32_t generation = 1;
        bool active = false;
    };
    Voice* Find(VoiceHandle h);
    const Voice* Find(VoiceHandle h) const;
    bool Moves(const Voice& v) const;
    // Moves `v` by `frames`; false when it reached its end and was released.
    bool Step(Voice& v, double frames);
    void Release(Voice& v);

    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace sq

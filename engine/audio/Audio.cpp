/*
 * Chooses what moves the mixer's play positions and holds that choice in one shared state. With a
 * device, SDL's audio thread pulls samples through FillDevice; otherwise a frame-phase callback
 * calls Advance. Init first shuts down whatever runs, so the two do not drive the mixer together.
 * EnsureInit starts the null backend when nothing has been initialized.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sq {

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

struct AudioState {
    bool initialized = false;
    AudioBackend backend = AudioBackend::Null;
    SDL_AudioDeviceID device = 0;
    int rate = 0;
    Connection nullPhase;
};

AudioState& S() {
    static AudioState* s = new AudioState();
    return *s;
}

// Runs on SDL's audio thread. A stereo float frame takes 8 bytes, so a buffer of 1024 frames
// arrives as 8192 bytes.
void FillDevice(void*, Uint8* stream, int bytes) {
    AudioMixer::Instance().Mix(reinterpret_cast<float*>(stream),
                               bytes / static_cast<int>(sizeof(float) * kChannels), kChannels, kRate);
}

// Opens the default output as 48 kHz float stereo (SDL converts to what the device takes).
bool OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = FillDevice;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes, so the callback keeps the requested layout and kRate
    // can be stored as the rate.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        // Balances the init above, since SDL counts the users of a subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    S().device = device;
    S().rate = kRate;
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void StartNull() {
    S().backend = AudioBackend::Null;
    S().nullPhase =
        Engine::OnPhase(FramePhase::Input, [] { AudioMixer::Instance().Advance(Time::unscaledDeltaTime()); });
}

}  // namespace

AudioBackend Audio::Init(AudioBackend wanted) {
    Shutdown();
    AudioState& s = S();
    s.initialized = true;
    if (wanted == AudioBackend::Sdl) {
        std::string error;
        if (OpenDevice(error)) {
            s.backend = AudioBackend::Sdl;
            return s.backend;
        }
        Debug::LogWarning("Audio: no audio device (" + error +
                          "); using the null backend, sounds are silent");
    }
    StartNull();
    return s.backend;
}

void Audio::Shutdown() {
    AudioState& s = S();
    if (!s.initialized) return;
    s.nullPhase.Disconnect();
    if (s.device != 0) {
        SDL_CloseAudioDevice(s.device);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.device = 0;
    }
    // Cleared last, once neither the device callback nor the frame phase can still move the
    // voices.
    AudioMixer::Instance().Clear();
    s.rate = 0;
    s.backend = AudioBackend::Null;
    s.initialized = false;
}

bool Audio::initialized() {
    return S().initialized;
}
AudioBackend Audio::backend() {
    return S().backend;
}
int Audio::outputRate() {
    return S().rate;
}

void Audio::EnsureInit() {
    if (!S().initialized) Init(AudioBackend::Null);
}

}  // namespace sq

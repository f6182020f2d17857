#pragma once
// The sound output. Sdl: a mixer on the SDL2 audio device; play positions move by the samples
// the device consumes. Null: no output; play positions move with frame time (unscaled, at the
// start of each frame), so a clip's end is observable in tests and headless runs. Without an
// audio device Sdl falls back to Null with one log line. Sources work before Init: the first
// one to play starts the null backend.
namespace sq {

enum class AudioBackend { Null, Sdl };

class Audio {
public:
    // Starts `wanted` (restarting a running backend: every voice stops); returns what runs.
    static AudioBackend Init(AudioBackend wanted);
    // Stops every voice and closes the device.
    static void Shutdown();
    static bool initialized();
    static AudioBackend backend();
    // The device's sample rate; 0 for the null backend.
    static int outputRate();
    // The null backend when nothing runs yet.
    static void EnsureInit();
};

}  // namespace sq

#pragma once
// Reads RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, any channel
// count and rate, other chunks skipped. Samples become floats in -1..1, interleaved.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sq {

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int64_t frames = 0;          // samples per channel
    std::vector<float> samples;  // frames x channels
};

// False with the reason in `error` when the bytes are not a WAV file this reader takes. A data
// chunk that claims more bytes than the file holds is read up to the file's end.
// The decoded samples are checked against kMaxWavSamples before they are allocated.
bool ParseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error);

inline constexpr size_t kMaxWavFileBytes = size_t(64) << 20;
inline constexpr size_t kMaxWavSamples = size_t(32) << 20;  // 6 minutes of 48 kHz stereo
inline constexpr int kMaxWavChannels = 16;

}  // namespace sq

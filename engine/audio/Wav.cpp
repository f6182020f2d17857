/*
 * Turns the bytes of a RIFF/WAVE file into interleaved floats. ParseWav walks the chunks, passes
 * fmt to ReadFormat and remembers where the first data chunk lies; it decodes only after the walk,
 * so the two may come in either order. ReadFormat rejects every bit depth that Sample cannot
 * decode, which is why Sample has no error path. The output is written only after all checks pass.
 */
#include "engine/audio/Wav.h"

#include <cstring>

namespace sq {

namespace {

uint32_t U32(const uint8_t* p) {
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
    // run into the sign bit of an int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "the fmt chunk is too short";
        return false;
    }
    f.code = U16(p);
    f.channels = U16(p + 2);
    f.rate = static_cast<int>(U32(p + 4));
    f.bits = U16(p + 14);
    // Reading the two bytes at offset 24 needs 26 bytes; a shorter extensible chunk keeps its code
    // and is rejected just below.
    if (f.code == kExtensible && size >= 26) f.code = U16(p + 24);  // the sub-format's first two bytes
    if (f.code != kPcm && f.code != kFloat) {
        error = "format code " + std::to_string(f.code) +
                " is not supported; save the file as PCM or 32-bit float";
        return false;
    }
    const bool bitsOk =
        f.code == kFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) {
        error = std::to_string(f.bits) + " bits per sample are not supported; use 8, 16, 24 or 32";
        return false;
    }
    // A rate of 2^31 or more became negative in the cast to int and fails here. Zero channels
    // would make the frame size, a divisor in ParseWav, zero.
    if (f.channels == 0 || f.rate <= 0) {
        error = "the fmt chunk gives no channels or no sample rate";
        return false;
    }
    if (f.channels > kMaxWavChannels) {
        error = std::to_string(f.channels) + " channels are more than the " +
                std::to_string(kMaxWavChannels) + " a clip may have";
        return false;
    }
    return true;
}

float Sample(const uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            int32_t v = p[0] | p[1] << 8 | p[2] << 16;
            if (v & 0x800000) v -= 0x1000000;  // sign from bit 23
            return v / 8388608.0f;
        }
        // Only 32 bits get here, the one depth that PCM and float share, so the format code
        // decides.
        default: {
            if (f.code == kFloat) {
                float x;
                uint32_t bits = U32(p);
                std::memcpy(&x, &bits, sizeof x);
                return x;
            }
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
        }
    }
}

}  // namespace

bool ParseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error) {
    const uint8_t* b = bytes.data();
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format f;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= n;) {
        const uint8_t* id = b + at;
        const size_t size = U32(b + at + 4);
        // The loop condition guarantees body <= n, so the subtraction cannot wrap; avail cuts a
        // chunk short at the end of the file.
        const size_t body = at + 8, avail = std::min(size, n - body);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!ReadFormat(b + body, static_cast<uint32_t>(avail), f, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = b + body;
            dataSize = avail;
        }
        // The step uses the claimed size, not avail, so a truncated chunk ends the walk. A size of
        // 5 advances 6 bytes past body.
        at = body + size + (size & 1);  // chunks are padded to even sizes
        if (at < body) break;           // size overflowed
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(f.channels) * (f.bits / 8);
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo hold 2 frames of 4
    // bytes, so 4 samples.
    const size_t sampleCount = dataSize / frameBytes * f.channels;
    if (sampleCount > kMaxWavSamples) {
        error = "the data chunk holds " + std::to_string(sampleCount) + " samples, more than the " +
                std::to_string(kMaxWavSamples) + " a clip may have; shorten or split the sound";
        return false;
    }
    out.channels = f.channels;
    out.sampleRate = f.rate;
    out.bitsPerSample = f.bits;
    out.frames = static_cast<int64_t>(dataSize / frameBytes);
    out.samples.resize(static_cast<size_t>(out.frames) * f.channels);
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = Sample(data + i * (f.bits / 8), f);
    return true;
}

}  // namespace sq

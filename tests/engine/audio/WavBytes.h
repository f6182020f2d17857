/*
 * Appends little-endian integers and tagged chunks to byte vectors, so a test can compose a WAV
 * file field by field. Fmt and Pcm16 produce chunk bodies, and Wav strings the chunks together in
 * the given order behind the RIFF header. No field is checked, so broken files are built the same
 * way as good ones.
 */
#pragma once
// Builds small WAV files in memory for the tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace sq::test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// A nonzero claimedSize changes the header only; the bytes written stay those of body.
inline void PutChunk(Bytes& b, const char* id, const Bytes& body, uint32_t claimedSize = 0) {
    b.insert(b.end(), id, id + 4);
    Put32(b, claimedSize ? claimedSize : static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // The pad byte is left out of the size: a 3-byte body takes 4 bytes but is declared as 3.
    if (body.size() & 1) b.push_back(0);
}

inline Bytes Fmt(uint16_t format, int channels, int rate, int bits) {
    Bytes f;
    Put16(f, format);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    Put16(f, channels * bits / 8);
    Put16(f, bits);
    return f;
}

// RIFF/WAVE around the chunks given as (id, body) pairs.
inline Bytes Wav(const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& [id, data] : chunks)
        PutChunk(body, id.c_str(), data);
    Bytes out = {'R', 'I', 'F', 'F'};
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes Pcm16(std::initializer_list<int16_t> samples) {
    Bytes b;
    for (int16_t s : samples)
        Put16(b, static_cast<uint16_t>(s));
    return b;
}

inline Bytes MonoWav16(int rate, int frames) {
    Bytes pcm;
    for (int i = 0; i < frames; ++i)
        Put16(pcm, static_cast<uint16_t>(i * 7));
    return Wav({{"fmt ", Fmt(1, 1, rate, 16)}, {"data", pcm}});
}

}  // namespace sq::test

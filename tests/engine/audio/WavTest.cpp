/*
 * Feeds in-memory WAV files to ParseWav and checks both outcomes: decoded floats with their
 * format, or a refusal with a reason. Each test is a table walked by one loop, so a new format or
 * error needs just a new row. Integer samples are expected as the signed value divided by half the
 * range, so the lowest becomes -1 and the highest stays just under 1.
 */
#include "engine/audio/Wav.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/WavBytes.h"

namespace sq {
namespace {

using namespace sq::test;

// Copies the bit pattern through memcpy, since passing the float itself to Put32 would convert its
// value: 0.25f would become 0.
Bytes Floats(std::initializer_list<float> v) {
    Bytes b;
    for (float f : v) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Put32(b, u);
    }
    return b;
}

// Builds a 40-byte fmt body: 16 bytes from Fmt, 2 for the extension size and the 22 bytes it
// announces. The outer format code does not say PCM; the sub-format does.
Bytes Extensible16Mono(int rate) {
    Bytes f = Fmt(0xFFFE, 1, rate, 16);
    Put16(f, 22);  // extension size
    Put16(f, 16);  // valid bits
    Put32(f, 4);   // channel mask
    Put16(f, 1);   // sub-format: PCM, then the rest of the GUID
    for (int i = 0; i < 14; ++i)
        f.push_back(0);
    return f;
}

struct GoodCase {
    const char* what;
    Bytes file;
    int channels, rate;
    std::vector<float> samples;
};

TEST(Wav, ReadsEverySampleFormatToFloats) {
    // The data chunk is appended after Wav has written the RIFF size, so that size stays at 28 and
    // does not count it.
    Bytes truncated = Wav({{"fmt ", Fmt(1, 1, 8000, 16)}});
    PutChunk(truncated, "data", Pcm16({100, -100}), 1000);  // claims more than the file holds
    // In the 8-bit row 128 is silence, so 192 becomes (192 - 128) / 128 = 0.5; in the 24-bit row
    // the bytes 0, 0, 0x40 are 0x400000, half of 0x800000.
    const GoodCase cases[] = {
        {"16-bit mono",
         Wav({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Pcm16({0, 16384, -32768})}}),
         1,
         8000,
         {0, 0.5f, -1}},
        {"8-bit stereo",
         Wav({{"fmt ", Fmt(1, 2, 22050, 8)}, {"data", {128, 255, 0, 192}}}),
         2,
         22050,
         {0, 127 / 128.f, -1, 0.5f}},
        {"24-bit",
         Wav({{"fmt ", Fmt(1, 1, 44100, 24)}, {"data", {0, 0, 0x40, 0, 0, 0xC0}}}),
         1,
         44100,
         {0.5f, -0.5f}},
        {"32-bit float",
         Wav({{"fmt ", Fmt(3, 1, 48000, 32)}, {"data", Floats({0.25f, -0.75f})}}),
         1,
         48000,
         {0.25f, -0.75f}},
        {"extensible PCM",
         Wav({{"fmt ", Extensible16Mono(11025)}, {"data", Pcm16({-16384})}}),
         1,
         11025,
         {-0.5f}},
        {"odd chunk before fmt",
         Wav({{"LIST", {1, 2, 3}}, {"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Pcm16({8192})}}),
         1,
         8000,
         {0.25f}},
        {"data longer than the file", truncated, 1, 8000, {100 / 32768.f, -100 / 32768.f}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        WavData wav;
        std::string error;
        ASSERT_TRUE(ParseWav(c.file, wav, error)) << error;
        EXPECT_EQ(wav.channels, c.channels);
        EXPECT_EQ(wav.sampleRate, c.rate);
        // The sample list counts all channels: the stereo row has 4 samples but 2 frames.
        EXPECT_EQ(wav.frames, static_cast<int64_t>(c.samples.size()) / c.channels);
        ASSERT_EQ(wav.samples.size(), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_FLOAT_EQ(wav.samples[i], c.samples[i]) << i;
    }
}

TEST(Wav, RefusesWhatItCannotReadWithTheReason) {
    Bytes notRiff = Wav({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Pcm16({0})}});
    // The rest of the file is well formed, so the tag alone must cause the refusal.
    notRiff[0] = 'X';
    const std::pair<Bytes, const char*> cases[] = {
        {notRiff, "not a RIFF/WAVE file"},
        {Bytes{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {Wav({{"data", Pcm16({0})}}), "no fmt chunk"},
        {Wav({{"fmt ", Fmt(1, 1, 8000, 16)}}), "no data chunk"},
        {Wav({{"fmt ", Fmt(2, 1, 8000, 4)}, {"data", {0}}}), "format code 2 is not supported"},
        {Wav({{"fmt ", Fmt(1, 1, 8000, 12)}, {"data", {0, 0}}}), "12 bits per sample are not supported"},
        {Wav({{"fmt ", Fmt(1, 0, 8000, 16)}, {"data", {0, 0}}}), "no channels"},
        {Wav({{"fmt ", Bytes{1, 0, 1, 0}}, {"data", {0, 0}}}), "fmt chunk is too short"},
        {Wav({{"fmt ", Fmt(1, 17, 8000, 8)}, {"data", {0, 0}}}), "17 channels are more than the 16"},
    };
    for (const auto& [file, reason] : cases) {
        WavData wav;
        std::string error;
        EXPECT_FALSE(ParseWav(file, wav, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sq

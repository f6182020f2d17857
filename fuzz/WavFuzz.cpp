// Sound files from any bytes: a WAV is read or refused with a reason, within its budgets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sq::WavData wav;
    std::string error;
    if (sq::ParseWav(std::span<const uint8_t>(data, size), wav, error)) {
        if (wav.samples.size() > sq::kMaxWavSamples ||
            wav.samples.size() != size_t(wav.frames) * size_t(wav.channels))
            std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}

#pragma once
// The sound groups every project has, as indexes into the group table (further groups of
// the settings have no name here and are addressed by index).
#include <cstdint>
#include <string>

namespace ZUV::Audio {

enum class StreamGroup : int32_t { FX = 0, VOICE = 1, MUSIC = 2 };

// Where a group's sources are routed. The engine mixes every source into one output, so the
// target is kept with the sound and read back, and routes nothing.
using AudioMixerGroup = std::string;

}  // namespace ZUV::Audio

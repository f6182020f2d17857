#pragma once
// The authored settings of one sound group (one entry of ZUVSettingsData::audio_groups).
#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace ZUV::Audio {

struct AudioGroupSettings {
    static constexpr int32_t FX = 0, VOICE = 1, MUSIC = 2;

    bool isMusicLike = false;  // music: music volume operations, kept across scene changes
    bool isSoloGroup = false;  // a new sound stops the group's other sounds
    float volume_multiplier = 1.0f;

    // "FX", "VOICE", "MUSIC", else "Id " + index.
    static std::string GetDefaultNameGroup(int32_t index) {
        switch (index) {
            case FX:
                return "FX";
            case VOICE:
                return "VOICE";
            case MUSIC:
                return "MUSIC";
            default:
                return "Id " + std::to_string(index);
        }
    }

    void Visit(sq::FieldVisitor& v) {
        v("isMusicLike", isMusicLike);
        v("isSoloGroup", isSoloGroup);
        v("volume_multiplier", volume_multiplier);
    }
    bool operator==(const AudioGroupSettings&) const = default;
};

}  // namespace ZUV::Audio

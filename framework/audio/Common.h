#pragma once
// Group questions by StreamGroup. A group outside the table answers false / 0.
#include "framework/audio/StreamGroup.h"

namespace ZUV::Audio {

class Common {
public:
    static bool IsMusicLikeGroup(StreamGroup group);
    // The mute of MUSIC for a music-like group, of FX for any other.
    static bool IsGroupSettingsMuted(StreamGroup group);
    static float GetGroupVolume(StreamGroup group);
    static bool IsSoloGroup(StreamGroup group);
};

}  // namespace ZUV::Audio

#pragma once
// For the hidden debug menu: every group's sources follow the time scale in pitch, or not.
namespace ZUV::Audio {

class AudioCoreBridge {
public:
    // Failures are swallowed: a debug switch never breaks the game.
    static void ChangeHandleTimeScaleForAudio(bool handle);
};

}  // namespace ZUV::Audio

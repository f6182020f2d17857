#pragma once
// The ear of the scene and the global output controls. Sound is not spatial: the component
// marks where the listener is (content switches it on and off); volume and pause are global.
#include "engine/core/Component.h"

namespace sq {

class AudioListener : public Component {
    SQ_COMPONENT(AudioListener, "sq.AudioListener")
public:
    // Master volume, 0..1.
    static float volume();
    static void SetVolume(float volume);
    // Paused: every source holds its position (and stays "playing") except those that
    // ignore the listener pause.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace sq

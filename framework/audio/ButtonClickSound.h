#pragma once
// The framework's button click: the clip named by click_btn_sound of the settings, played
// through the listener pause, then a 20 ms vibration. As a component it plays when the button
// on its object is clicked.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ZUV::Audio {

class ButtonClickSound : public sq::Component {
    SQ_COMPONENT(ButtonClickSound, "ZUV.Audio.ButtonClickSound")
public:
    static constexpr int64_t vibration_milliseconds = 20;

    static void Play();
    void OnButtonClick() { Play(); }

    void Awake() override;

private:
    sq::ScopedConnection click_;
};

}  // namespace ZUV::Audio

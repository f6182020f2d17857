/*
 * Plays the configured click with a short vibration, either on a direct static call or from the
 * click event of the button beside the component.
 */
#include "framework/audio/ButtonClickSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/Vibration.h"
#include "framework/core/ZUVSettings.h"

namespace ZUV::Audio {

void ButtonClickSound::Play() {
    AudioControllerBase::Play(ZUVSettings::settings().click_btn_sound).IgnorePause(true).Start();
    Vibration::Vibrate(vibration_milliseconds);
}

void ButtonClickSound::Awake() {
    auto* button = GetComponent<sq::Button>();
    // Without a button only the automatic click is lost; Play is static and needs no component.
    if (!button) {
        sq::Debug::LogWarning("ButtonClickSound on '" + gameObject().name() +
                              "': no Button on this object; add one or remove the click sound");
        return;
    }
    click_ = button->onClick.Connect([this] { OnButtonClick(); });
}

}  // namespace ZUV::Audio

/*
 * Binds a UI toggle to one saved audio switch, music or effects. Awake finds the toggle and
 * listens to it, OnEnable copies the saved value into it, and a change goes on to AudioController,
 * which applies and saves it.
 */
#include "game/core/AudioSettingsToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/audio/ButtonClickSound.h"
#include "game/core/AudioController.h"

namespace Game {

void AudioSettingsToggle::VisitFields(sq::FieldVisitor& v) {
    v("_kind", _kind);
    v("_toggle", _toggle);
}

void AudioSettingsToggle::Awake() {
    // A toggle set in the content wins over one on this object.
    if (!_toggle) _toggle = GetComponent<sq::Toggle>();
    sq::Toggle* toggle = _toggle.Get();
    if (!toggle) {
        sq::Debug::LogError("AudioSettingsToggle: no Toggle on '" + gameObject().name() + "'; set _toggle");
        return;
    }
    _changed = toggle->onValueChanged.Connect([this](bool on) { OnValueChanged(on); });
}

void AudioSettingsToggle::OnEnable() {
    // Set without notifying, as showing the saved value would otherwise run OnValueChanged, saving
    // again and playing a click.
    if (sq::Toggle* toggle = _toggle.Get())
        toggle->SetIsOnWithoutNotify(_kind == AudioSettingKind::Music ? AudioController::IsMusicActive()
                                                                      : AudioController::IsSoundActive());
}

void AudioSettingsToggle::OnValueChanged(bool on) {
    AudioController* audio = AudioController::Instance();
    if (_kind == AudioSettingKind::Music)
        audio->SetMusicActive(on);
    else
        audio->SetSoundActive(on);
    ZUV::Audio::ButtonClickSound::Play();  // after the switch: effects switched off click silently
}

}  // namespace Game

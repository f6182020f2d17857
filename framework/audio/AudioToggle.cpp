/*
 * Ties a UI toggle to one kind of silence. Awake finds the toggle and connects to its changes,
 * OnEnable copies the current sound state into it, and OnValueChanged carries a change back to the
 * audio controller, the group or the vibration setting. The active flag separates the two
 * directions, so showing the state does not also apply it.
 */
#include "framework/audio/AudioToggle.h"

#include "engine/core/GameObject.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/Vibration.h"
#include "framework/core/AudioGroupSettings.h"
#include "platform/DevicePlatform.h"
#include "platform/VibrationDevice.h"

namespace ZUV::Audio {
namespace {

int GroupOf(AudioToggle::Toggles type) {
    switch (type) {
        case AudioToggle::Toggles::FX:
            return AudioGroupSettings::FX;
        case AudioToggle::Toggles::Music:
            return AudioGroupSettings::MUSIC;
        case AudioToggle::Toggles::Voice:
            return AudioGroupSettings::VOICE;
        // Not reached from this class, which asks only for the three kinds above.
        default:
            return -1;
    }
}

}  // namespace

void AudioToggle::VisitFields(sq::FieldVisitor& v) {
    v("ToggleType", ToggleType);
    v("toggle", toggle);
}

void AudioToggle::Awake() {
    // A toggle with nothing to control hides its whole object: the deprecated kind everywhere,
    // vibration on anything but Android. It returns before connecting to the toggle.
    const bool vibroElsewhere = ToggleType == Toggles::Vibro &&
                                sq::platform::Device::Platform() != sq::platform::DevicePlatform::Android;
    if (ToggleType == Toggles::MusicDeprecated || vibroElsewhere) {
        gameObject().SetActive(false);
        return;
    }
    if (!toggle) toggle = GetComponent<sq::Toggle>();
    if (sq::Toggle* t = toggle.Get())
        changed_ = t->onValueChanged.Connect([this](bool on) { OnValueChanged(on); });
}

void AudioToggle::OnEnable() {
    sq::Toggle* t = toggle.Get();
    if (!t) return;
    // SetIsOn below may raise the change event; while this is false OnValueChanged ignores it.
    active = false;
    bool on = false;
    switch (ToggleType) {
        case Toggles::Sounds:
            on = AudioControllerBase::GetVolume() == 0;
            break;
        case Toggles::Vibro:
            // Inverted because on means silenced: enabled vibration shows as off. OnValueChanged
            // inverts it again when writing.
            on = !Vibration::IsEnabled();
            break;
        case Toggles::FX:
        case Toggles::Music:
        case Toggles::Voice:
            if (AudioStreamContainer* g = AudioControllerBase::GetGroup(GroupOf(ToggleType)))
                on = g->IsMuted();
            break;
        case Toggles::MusicDeprecated:
            break;
    }
    t->SetIsOn(on);
    active = true;
}

void AudioToggle::OnValueChanged(bool value) {
    if (!active) return;
    switch (ToggleType) {
        case Toggles::Sounds:
            AudioControllerBase::Mute(value, true);
            break;
        case Toggles::Vibro:
            Vibration::SetEnabled(!value, true);
            break;
        case Toggles::FX:
        case Toggles::Music:
        case Toggles::Voice:
            if (AudioStreamContainer* g = AudioControllerBase::GetGroup(GroupOf(ToggleType))) g->Mute(value);
            break;
        case Toggles::MusicDeprecated:
            break;
    }
}

}  // namespace ZUV::Audio

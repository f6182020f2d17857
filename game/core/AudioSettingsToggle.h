#pragma once
// A HUD switch for the music or the sound effects. On means playing; switching it changes
// the saved setting through the audio controller, so it holds at the next launch.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace Game {

enum class AudioSettingKind : int32_t { Music = 0, Sound = 1 };

class AudioSettingsToggle : public sq::Component {
    SQ_COMPONENT(AudioSettingsToggle, "Game.Scripts.Audio.AudioSettingsToggle")
public:
    AudioSettingKind Kind() const { return _kind; }
    sq::Toggle* Toggle() const { return _toggle.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

private:
    void OnValueChanged(bool on);

    AudioSettingKind _kind = AudioSettingKind::Music;
    sq::Ref<sq::Toggle> _toggle;
    sq::ScopedConnection _changed;
};

}  // namespace Game

#pragma once
// A settings toggle for sound: all sound, vibration, or one group (FX, Music, Voice). On means
// silenced. It reads its state whenever it is enabled; a change the player makes applies:
// Sounds and Vibro are saved, the group mutes last for this run.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace ZUV::Audio {

class AudioToggle : public sq::Component {
    SQ_COMPONENT(AudioToggle, "ZUV.Audio.AudioToggle")
public:
    enum class Toggles : int32_t { MusicDeprecated = 0, Sounds = 1, Vibro = 2, FX = 3, Music = 4, Voice = 5 };

    Toggles ToggleType = Toggles::Sounds;
    sq::Ref<sq::Toggle> toggle;  // the object's own toggle when unset

    void Awake() override;
    void OnEnable() override;
    void OnValueChanged(bool value);
    void VisitFields(sq::FieldVisitor& v) override;

private:
    bool active = false;
    sq::ScopedConnection changed_;
};

}  // namespace ZUV::Audio

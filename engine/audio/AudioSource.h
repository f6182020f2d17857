#pragma once
// Plays a clip on this object: play, stop, pause, loop, volume, mute, pitch, position. Stopped
// and at the end of a clip that does not loop, the position is 0 and isPlaying is false; paused,
// isPlaying is false and the position holds. A position set while stopped is where the next
// Play starts. Disabling the component stops it; with playOnAwake, enabling plays.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace sq {

class AudioSource : public Component {
    SQ_COMPONENT(AudioSource, "sq.AudioSource")
public:
    AudioClip* clip() const { return clip_.Get(); }
    // A different clip stops the source.
    void SetClip(AudioClip* clip);

    void Play();
    void Stop();  // one-shots too
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Plays `clip` once over whatever plays, at volume x volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    // A temporary object at `position` that plays the clip and is destroyed after it.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1);

    float time() const;  // seconds into the clip
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    float volume() const { return params_.volume; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return params_.pitch; }
    void SetPitch(float pitch);  // -3..3; rate of play, negative holds the position
    bool loop() const { return params_.loop; }
    void SetLoop(bool loop);
    bool mute() const { return params_.mute; }
    void SetMute(bool mute);
    bool ignoreListenerPause() const { return params_.ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore);
    bool playOnAwake = true;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Sync();
    void StopVoices();

    Ref<AudioClip> clip_;
    VoiceParams params_;
    VoiceHandle voice_;
    std::vector<VoiceHandle> oneShots_;
    bool paused_ = false;
    double startFrame_ = 0;  // where the next Play starts
};

}  // namespace sq

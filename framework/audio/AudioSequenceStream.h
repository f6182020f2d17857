#pragma once
// The routine that plays a queue of clips on one stream: before each clip the interval at its
// index (unscaled time when the source ignores the listener pause), then the clip to its end;
// a trailing interval after the last clip. `repeats` of 0 or 1 play the queue once, 2 or more
// that many times, below 0 forever. It runs on the persistent routine host.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ZUV::Audio {

class AudioStream;

class AudioSequenceStream {
public:
    // Starts the routine at once.
    static std::shared_ptr<AudioSequenceStream> Start(const std::shared_ptr<AudioStream>& stream,
                                                      std::vector<sq::Ref<sq::AudioClip>> clips,
                                                      std::optional<std::vector<float>> intervals,
                                                      float length, int repeats);
    void Stop();
    bool IsPlayingClip(std::string_view name) const;

    std::weak_ptr<AudioStream> stream;
    std::vector<sq::Ref<sq::AudioClip>> clips;
    std::optional<std::vector<float>> intervals;
    float length = 0;
    int repeats = 0;
    int index = 0;
    bool delayNow = true;
    sq::RoutineHandle routine;

private:
    static sq::Coroutine Run(std::shared_ptr<AudioSequenceStream> self);
};

}  // namespace ZUV::Audio

#pragma once
// Waits while a stream's source plays or holds a position (a paused source keeps the wait
// alive). While the group follows the time scale, it keeps the source's pitch on it. A
// destroyed source or stream ends the wait.
#include <memory>

#include "engine/core/Routine.h"

namespace ZUV::Audio {

class AudioStream;

class WaitForEndAudio : public sq::CustomYieldInstruction {
public:
    explicit WaitForEndAudio(const std::shared_ptr<AudioStream>& stream_) : stream(stream_) {}
    bool keepWaiting() override;

    std::weak_ptr<AudioStream> stream;
};

}  // namespace ZUV::Audio

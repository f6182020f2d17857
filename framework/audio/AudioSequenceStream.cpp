/*
 * Plays a queue of clips by moving a cursor, index and delayNow, through intervals and clips
 * inside one coroutine. Start links the queue to its stream and launches Run, which sets each clip
 * on the stream's source, waits for its end and finally calls CompleteStream. The stream may
 * rewrite repeats while the routine runs. It owns the queue and is held weakly in return, so Run
 * looks it up again on each turn of its loop.
 */
#include "framework/audio/AudioSequenceStream.h"

#include <algorithm>
#include <cctype>

#include "framework/audio/AudioStream.h"
#include "framework/audio/WaitForEndAudio.h"
#include "framework/core/CoroutineHandler.h"

namespace ZUV::Audio {

std::shared_ptr<AudioSequenceStream> AudioSequenceStream::Start(const std::shared_ptr<AudioStream>& stream,
                                                                std::vector<sq::Ref<sq::AudioClip>> clips,
                                                                std::optional<std::vector<float>> intervals,
                                                                float length, int repeats) {
    auto self = std::make_shared<AudioSequenceStream>();
    self->stream = stream;
    self->clips = std::move(clips);
    self->intervals = std::move(intervals);
    self->length = length;
    self->repeats = repeats;
    // Known before the routine runs, so a first clip that ends at once still finds its queue.
    stream->sequence_playing = self;
    self->routine = Utility::CoroutineHandler::Start(Run(self));
    return self;
}

void AudioSequenceStream::Stop() {
    Utility::CoroutineHandler::Stop(std::exchange(routine, {}));
}

bool AudioSequenceStream::IsPlayingClip(std::string_view name) const {
    return std::any_of(clips.begin(), clips.end(), [name](const sq::Ref<sq::AudioClip>& c) {
        const sq::AudioClip* clip = c.Get();
        // Sizes are compared first, because this form of std::equal reads clip->name() for as many
        // characters as name has.
        return clip && clip->name().size() == name.size() &&
               std::equal(
                   name.begin(), name.end(), clip->name().begin(),
                   [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    });
}

sq::Coroutine AudioSequenceStream::Run(std::shared_ptr<AudioSequenceStream> self) {
    bool waited = false;  // in this pass: a pass of missing clips must not spin within one frame
    for (;;) {
        std::shared_ptr<AudioStream> s = self->stream.lock();
        // With the stream gone there is nothing to complete, so the routine just ends.
        if (!s) co_return;
        sq::AudioSource* source = s->source();
        if (!source) {  // destroyed: the queue ends as if it had played out
            s->CompleteStream();
            co_return;
        }
        const size_t index = static_cast<size_t>(self->index);
        // Clips {A, B} with intervals {0, 0.5, 1} run as wait 0, A, wait 0.5, B, wait 1; clearing
        // delayNow lets the next turn go on to the clip at the same index.
        if (self->delayNow && self->intervals && index < self->intervals->size()) {
            const float pause = (*self->intervals)[index];
            self->delayNow = false;
            s.reset();  // no strong hold across a wait
            waited = true;
            if (source->ignoreListenerPause())
                co_await sq::WaitForSecondsRealtime{pause};
            else
                co_await sq::WaitForSeconds{pause};
        } else if (index < self->clips.size()) {
            sq::AudioClip* clip = self->clips[index].Get();
            self->delayNow = true;
            ++self->index;
            if (clip) {
                source->SetClip(clip);
                source->Play();
                WaitForEndAudio wait(s);
                s.reset();
                waited = true;
                co_await wait;
            }
        } else if (static_cast<unsigned>(self->repeats) < 2u) {
            s->CompleteStream();
            co_return;
        } else {
            // The count is checked after a pass: 3 goes to 2, then 1, and the third pass ends the
            // queue. The unsigned cast above turns -1 into a huge number, so a negative count goes
            // on.
            --self->repeats;
            self->index = 0;
            self->delayNow = true;
            if (!std::exchange(waited, false)) {
                s.reset();
                co_await sq::NextFrame;
            }
        }
    }
}

}  // namespace ZUV::Audio

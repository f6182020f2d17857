/*
 * Collects the settings of a sound request and turns them into a playing sound. The setters fill
 * plain fields while the request is idle; once playingSound reports that it plays, they either
 * refuse or forward to it. StartOn is where the starting calls meet: it answers requests that
 * can't play, may merge a request into a sound already running in the group, and otherwise hands
 * the handler to an AudioStream, which copies what it needs. Fields written directly after that
 * point don't reach the running sound.
 */
#include "framework/audio/AudioHandler.h"

#include <execinfo.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioStream.h"
#include "framework/core/AudioGroupSettings.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"

namespace ZUV::Audio {
namespace {

constexpr float kRefusedStopDelay = 1.0f;

// Frame 0 is this function, so the listing begins at 1. backtrace_symbols returns one allocated
// block, which a single free releases; when it returns null the loop is skipped and the text stays
// empty.
std::string CaptureCallStack() {
    void* frames[32];
    const int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    for (int i = 1; symbols && i < count; ++i)
        out += std::string(symbols[i]) + "\n";
    std::free(symbols);
    return out;
}

// Every callable in one, for a single queued or delayed call.
Utility::Action AllOf(std::vector<Utility::Action> actions) {
    // The closure owns its own list, so the handler may be changed or destroyed before the call
    // comes.
    return Utility::Action([actions = std::move(actions)] {
        for (const Utility::Action& a : actions)
            if (a) a();
    });
}

}  // namespace

AudioHandler::AudioHandler(const std::vector<sq::AudioClip*>& clips) {
    for (sq::AudioClip* clip : clips)
        audio_clips.emplace_back(clip);
    // A non-empty text doubles as the mark of an unstarted handler, which the destructor tests;
    // StartOn and DisableWarning empty it.
    if (DevelopmentBuild::IsOn() && !audio_clips.empty()) start_call_stack.text = CaptureCallStack();
}

AudioHandler::~AudioHandler() {
    if (!start_call_stack.text.empty() && DevelopmentBuild::IsOn())
        ZUVDebugExtensions::Error(
            ZUVDebug::Audio,
            "Sound won't be played because you did not call Start()\n" + start_call_stack.text);
}

bool AudioHandler::isSoundStarted() const {
    return playingSound.IsPlaying();
}

// Returns true after logging; the setters then skip their assignment but still return the handler,
// so a chain of calls goes on.
bool AudioHandler::RefuseWhilePlaying(const char* name) const {
    if (!isSoundStarted()) return false;
    ZUVDebugExtensions::Error(ZUVDebug::Audio, std::string("Can't be changed ") + name + " after start");
    return true;
}

AudioHandler& AudioHandler::Group(int index) {
    if (!RefuseWhilePlaying("Group")) stream_group_id = index;
    return *this;
}

AudioHandler& AudioHandler::LikeVoice() {
    return Group(AudioGroupSettings::VOICE);
}

AudioHandler& AudioHandler::LikeMusic() {
    return Group(AudioGroupSettings::MUSIC);
}

AudioHandler& AudioHandler::IgnorePause(bool flag) {
    if (!RefuseWhilePlaying("Ignore Pause")) ignore_pause = flag;
    return *this;
}

AudioHandler& AudioHandler::Intervals(const std::vector<float>& values) {
    if (!RefuseWhilePlaying("Intervals")) intervals = values;
    return *this;
}

// Values are matched to clips by position: with {0.5} present, adding {1} puts a pause of 1 before
// the second clip.
AudioHandler& AudioHandler::AddIntervals(const std::vector<float>& values) {
    if (RefuseWhilePlaying("Intervals")) return *this;
    if (!intervals) intervals.emplace();
    intervals->insert(intervals->end(), values.begin(), values.end());
    return *this;
}

AudioHandler& AudioHandler::AllowDuplicate(bool flag) {
    if (!RefuseWhilePlaying("AllowDuplicate")) duplicates_allowed = flag;
    return *this;
}

AudioHandler& AudioHandler::StartTime(float seconds) {
    if (!RefuseWhilePlaying("StartTime")) start_time = seconds;
    return *this;
}

AudioHandler& AudioHandler::Volume(float v) {
    if (v < 0) v = 1;
    if (isSoundStarted())
        playingSound.Volume(v);
    else
        volume = v;
    return *this;
}

// Keeps loop and repeats in step, since a single clip loops by the source's flag and a queue by
// its count.
AudioHandler& AudioHandler::Loop(bool flag) {
    if (isSoundStarted()) {
        playingSound.Loop(flag);
    } else {
        loop = flag;
        repeats = flag ? -1 : 0;
    }
    return *this;
}

AudioHandler& AudioHandler::Loops(int n) {
    if (isSoundStarted()) {
        playingSound.Loops(n);
    } else {
        loop = n < 0;
        repeats = n;
    }
    return *this;
}

AudioHandler& AudioHandler::Pitch(float p) {
    if (isSoundStarted())
        playingSound.Pitch(p);
    else
        pitch = p;
    return *this;
}

AudioHandler& AudioHandler::MixerGroup(const AudioMixerGroup& group) {
    if (isSoundStarted())
        playingSound.MixerGroup(group);
    else
        mixer_group = group;
    return *this;
}

AudioHandler& AudioHandler::OnComplete(Utility::Action action) {
    if (action.IsNull()) return *this;
    if (isSoundStarted())
        playingSound.OnComplete(std::move(action));
    else
        complete_action.push_back(std::move(action));
    return *this;
}

AudioHandler& AudioHandler::OnStop(Utility::Action action) {
    if (action.IsNull()) return *this;
    if (isSoundStarted())
        playingSound.OnStop(std::move(action));
    else
        stop_action.push_back(std::move(action));
    return *this;
}

// AudioStream::Play then starts no end monitor for a single clip; a queue still completes through
// its own routine.
AudioHandler& AudioHandler::DisableManagedStopCall() {
    managed_call_stop = false;
    return *this;
}

AudioHandler& AudioHandler::DisableWarning() {
    start_call_stack.text.clear();
    return *this;
}

PlayingSound AudioHandler::StartOn(sq::AudioSource* source) {
    start_call_stack.text.clear();
    // Requests that cannot play still answer their callables, so callers never wait forever.
    if (audio_clips.empty()) {
        if (!complete_action.empty()) Utility::NextFrameCall::Add(AllOf(complete_action));
        if (!stop_action.empty()) Utility::NextFrameCall::Add(AllOf(stop_action));
        return playingSound = PlayingSound::Empty();
    }
    if (!AudioControllerBase::IsValidPlay()) {
        // On the persistent host: the scene that refused the sound is about to go away.
        if (!stop_action.empty())
            Utility::DelayedCallHandler::Invoke(this, AllOf(stop_action), kRefusedStopDelay, false, true);
        return playingSound = PlayingSound::Empty();
    }
    AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
    if (!group) {
        if (!complete_action.empty()) Utility::NextFrameCall::Add(AllOf(complete_action));
        if (!stop_action.empty()) Utility::NextFrameCall::Add(AllOf(stop_action));
        return playingSound = PlayingSound::Empty();
    }
    // The search uses the name of the first clip. On a match no new sound starts: the callables
    // and settings go to the running one, and this handler then controls that sound.
    sq::AudioClip* first = audio_clips.front().Get();
    if (!duplicates_allowed && first) {
        if (std::optional<PlayingSound> running = group->GetPlaying(first->name())) {
            for (Utility::Action& a : complete_action)
                running->OnComplete(a);
            for (Utility::Action& a : stop_action)
                running->OnStop(a);
            running->Volume(volume).Pitch(pitch).MixerGroup(mixer_group);
            if (running->IsSequence())
                running->Loops(repeats);
            else
                running->Loop(loop);
            complete_action.clear();
            return playingSound = *running;
        }
    }
    group->OnPrepareNewSound();
    std::shared_ptr<AudioStream> stream;
    if (source) {
        stream = std::make_shared<AudioStream>(source, group);
        group->BindStream(stream);
    } else {
        stream = group->GetEmpty();
    }
    // One clip with repeats -1 is single and loops on the source; with repeats 2, or with an
    // interval of 0.5, it needs the queue, because a source by itself neither counts passes nor
    // pauses before a clip.
    const bool single = audio_clips.size() <= 1 && repeats <= 1 && (!intervals || intervals->empty());
    playingSound = stream->Play(*this, single);
    // The stream has its own copy by now. stop_action is kept, so starting this handler again
    // registers it once more.
    complete_action.clear();
    return playingSound;
}

PlayingSound AudioHandler::Playing() {
    if (!isSoundStarted()) Start();
    return playingSound;
}

// An idle request is moved to VOICE, while a running sound keeps its group. The completion
// callable is registered before Start, so it travels with the request into StartOn.
std::optional<PlayingSound> AudioHandler::StartPhrase(Utility::Delegate<void(bool)> animation_action) {
    if (!isSoundStarted()) stream_group_id = AudioGroupSettings::VOICE;
    AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
    if (!group || group->IsMuted()) return std::nullopt;
    if (!animation_action.IsNull()) {
        animation_action(true);
        OnComplete(Utility::Action([animation_action] { animation_action(false); }));
    }
    if (!isSoundStarted()) Start();
    return playingSound;
}

AudioHandler::operator float() {
    if (isSoundStarted()) return playingSound.TimeLeft();
    Start();
    return playingSound.IsPlaying() ? playingSound.Length() : 0.1f;
}

// Gives the length of one pass, without repeats. Clips of 2 and 3 seconds at pitch 1 with
// intervals {0, 0.5} give 0.1 + 2 + 0.5 + 3 = 5.6, plus one frame time per clip. The interval of a
// missing clip is carried in sum to the next clip.
float AudioHandler::CalculateFullLength() const {
    if (audio_clips.empty()) return 0.1f;
    float length = 0.1f, sum = 0;
    for (size_t i = 0; i < audio_clips.size(); ++i) {
        if (intervals && i < intervals->size()) sum += (*intervals)[i];
        if (const sq::AudioClip* clip = audio_clips[i].Get()) {
            length += sq::Time::deltaTime() + sum + clip->length() / std::fabs(pitch);
            sum = 0;
        }
    }
    // A pause after the last clip belongs to the queue too.
    for (size_t i = audio_clips.size(); intervals && i < intervals->size(); ++i)
        sum += (*intervals)[i];
    return length + sum;
}

}  // namespace ZUV::Audio

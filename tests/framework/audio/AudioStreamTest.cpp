// Running sounds: the solo rule, fades, queues, pause, destroyed sources, group volumes and
// mutes across runs.
#include <algorithm>

#include "AudioTest.h"
#include "engine/core/Engine.h"
#include "framework/audio/AudioCoreBridge.h"
#include "framework/audio/AudioSequenceStream.h"
#include "framework/audio/AudioStream.h"

using namespace ZUV::Audio;
using ZUV::Utility::Action;
using Strings = std::vector<std::string>;

namespace {

// Sounds run on the null backend in frames of mostly 0.1 s, so each event falls on a known frame.
// Note records the frame in which a callable runs, and Trace records which clip the source sounds
// over time. Together they let the tests check when something happens, not only that it does.
struct AudioStreamTest : ZUV::test::AudioTest {
    Strings calls;
    Action Note(std::string name) {
        // The frame is read when the action runs, not when it is made, so "stopped@10" names the
        // frame of the stop.
        return Action([this, name] { calls.push_back(name + "@" + std::to_string(sq::Time::frameCount())); });
    }
    // The clip the source sounds, frame by frame, written when it changes ("-" for silence).
    Strings Trace(PlayingSound& s, int frames) {
        Strings out;
        // An empty string equals neither a clip name nor "-", so the first state is written too.
        std::string last;
        for (int i = 0; i < frames; ++i) {
            // Fetched again in each frame, because a sound that has ended no longer has a stream.
            AudioStream* stream = s.stream();
            sq::AudioSource* src = stream ? stream->source() : nullptr;
            std::string now = src && src->isPlaying() && src->clip() ? src->clip()->name() : "-";
            // The state is read before the tick, so "3:a" means that a sounds once three frames
            // have run.
            if (now != last) out.push_back(std::to_string(sq::Time::frameCount()) + ":" + now);
            last = now;
            Frames(1, 0.1f);
        }
        return out;
    }
};

TEST_F(AudioStreamTest, ASoloGroupStopsItsTrackForTheNextUnlessTheTrackHasACompletionListener) {
    Clip("one");
    Clip("two");
    Clip("three");
    PlayingSound one = AudioControllerBase::PlayMusic("one");
    PlayingSound two = AudioControllerBase::PlayMusic("two");
    // No frame has run in between: the solo rule stops the old track inside the new call, early
    // enough for its source to be reused.
    EXPECT_FALSE(one.IsPlaying());
    EXPECT_TRUE(two.IsPlaying());
    EXPECT_EQ(Group(2).elements().size(), 1u) << "the freed source is reused";

    two.OnComplete(Note("two done"));
    PlayingSound three = AudioControllerBase::PlayMusic("three");
    EXPECT_TRUE(two.IsPlaying());
    EXPECT_TRUE(three.IsPlaying());
    EXPECT_TRUE(
        Logged("ZUV Audio \xE2\x96\xBA [MUSIC] Sound two cannot be stopped due to SOLO playback, as it has "
               "listeners for OnComplete."));

    Group(0).Solo(false);
    PlayingSound a = AudioControllerBase::Play("one").Start(), b = AudioControllerBase::Play("two").Start();
    EXPECT_TRUE(a.IsPlaying() && b.IsPlaying()) << "FX is not solo";
}

TEST_F(AudioStreamTest, AFadedStopOfAFinishingSoundTakesOnlyTheTimeLeft) {
    Clip("tail", 10);
    PlayingSound s = AudioControllerBase::Play("tail").OnStop(Note("stopped")).Start();
    Seconds(0.5f);
    s.Stop(2);
    Seconds(0.3f);
    EXPECT_TRUE(s.IsPlaying());
    // 1 to 0 over the 0.5 s left: 0.2 per 0.1 s frame, the first step at once (over 2 s it
    // would read 0.8 here).
    EXPECT_NEAR(s.Volume(), 0.2f, 1e-4f);
    Seconds(0.3f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(calls, (Strings{"stopped@10"})) << "0 at frame 9, the stop one frame later";

    // The same clip and fade, but looped: the full 2 s apply, so it still plays after 1.5 s and
    // has ended after 2.1 s.
    PlayingSound looped = AudioControllerBase::Play("tail").Loop(true).Start();
    looped.Stop(2);
    Seconds(1.5f);
    EXPECT_TRUE(looped.IsPlaying()) << "a loop has no time left to cut the fade";
    Seconds(0.6f);
    EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(AudioStreamTest, AQueueWaitsEachIntervalBeforeItsClipInEveryPass) {
    Clip("a", 2);
    Clip("b", 1);
    // Loops(3) means three passes in total, not three repeats after the first: 3 * 8 = 24 frames.
    // Trace reads frames 0 to 23, so the end in frame 24 shows in calls and not in the trace.
    PlayingSound s = AudioControllerBase::Play(Strings{"||0.25", "a", "||0.15", "b"})
                         .Loops(3)
                         .OnComplete(Note("done"))
                         .Start();
    ASSERT_TRUE(s.IsSequence());
    // Each pass, in 0.1 s frames: the 0.25 s pause ends in the 3rd frame, a sounds 2 frames,
    // the 0.15 s pause ends in the 2nd frame, b sounds 1 frame: 8 frames a pass.
    EXPECT_EQ(Trace(s, 24), (Strings{"0:-", "3:a", "5:-", "7:b", "8:-", "11:a", "13:-", "15:b", "16:-",
                                     "19:a", "21:-", "23:b"}));
    EXPECT_EQ(calls, (Strings{"done@24"}));
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioStreamTest, AnEndlessQueueKeepsPlayingAndReadsAsLoopingOnlyInItsFirstPass) {
    Clip("a", 1);
    // A pass takes about 3 frames: 0.1 s of clip and 0.2 s of pause. Frame 2 is still in the first
    // pass, frame 5 is in the second.
    PlayingSound s = AudioControllerBase::Play(Strings{"a", "||0.2"}).Loops(-1).OnStop(Note("stop")).Start();
    EXPECT_TRUE(s.Loop());
    Seconds(0.2f);
    EXPECT_TRUE(s.Loop());
    Seconds(0.3f);
    EXPECT_FALSE(s.Loop()) << "the counter went below -1 after the first pass";
    Seconds(30);
    EXPECT_TRUE(s.IsPlaying());
    // The counter keeps falling by one per pass. 30 s are 300 frames or about 100 passes, far
    // beyond 50.
    EXPECT_LT(s.Loops(), -50);
    s.Stop();
    // One entry shows that Stop answers inside the call, with no frame after it, and that no pass
    // end counted as a stop.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AudioStreamTest, ARepetitionCountCannotBeGivenToARunningSingleClip) {
    Clip("a", 5);
    PlayingSound s = AudioControllerBase::Play("a").Start();
    s.Loops(3);
    EXPECT_TRUE(Logged("[a] Set repetitions not supported for started single play."));
    Seconds(0.6f);
    EXPECT_FALSE(s.IsPlaying()) << "played once";
}

TEST_F(AudioStreamTest, AGroupFadeStepsInUnscaledTimeWhileTheGameIsStopped) {
    Clip("a", 100);
    PlayingSound s = AudioControllerBase::Play("a").Start();
    sq::AudioSource* src = s.stream()->source();
    sq::Time::SetTimeScale(0);
    std::vector<float> told;
    // Added before SetVolume, because the first step is taken, and told, inside that call.
    Group(0).OnGroupVolumeChanged([&told](float v) { told.push_back(v); });
    Group(0).SetVolume(0, 1.0f);
    EXPECT_NEAR(Group(0).Volume(), 0.8f, 1e-5f) << "the first step at once";
    std::vector<float> levels;
    // Each round reads the level and then ticks 0.2 s, the length of one fade step: 0.8, 0.6, 0.4,
    // 0.2, 0. As the first step comes at once, the fade reaches 0 after 0.8 s, and the listener
    // hears five values.
    for (int i = 0; i < 5; ++i) {
        levels.push_back(Group(0).Volume());
        Seconds(0.2f);
    }
    EXPECT_NEAR(levels[0], 0.8f, 1e-5f);
    EXPECT_NEAR(levels[2], 0.4f, 1e-5f);
    EXPECT_NEAR(levels[4], 0.0f, 1e-5f);
    EXPECT_EQ(told.size(), 5u);
    EXPECT_EQ(src->volume(), 0.0f);
    sq::Time::SetTimeScale(1);
}

TEST_F(AudioStreamTest, APausedSoundNeverCompletesUntilResumed) {
    Clip("a", 3);
    PlayingSound s = AudioControllerBase::Play("a").OnComplete(Note("done")).Start();
    Seconds(0.1f);
    s.Pause(true);
    // Far longer than the 0.3 s clip, so a pause that let the position move would complete it
    // here.
    Seconds(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(s.IsPlaying() && s.IsPaused());
    s.Pause(false);
    Seconds(0.4f);
    EXPECT_EQ(calls.size(), 1u);

    AudioControllerBase::Pause(true);  // the listener pause holds them the same way
    // Started while the listener is already paused: the request is accepted, but its 0.3 s begin
    // to run only after the pause ends.
    PlayingSound held = AudioControllerBase::Play("a").OnComplete(Note("held")).Start();
    Seconds(2);
    EXPECT_EQ(calls.size(), 1u);
    AudioControllerBase::Pause(false);
    Seconds(0.4f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AudioStreamTest, ADestroyedSourceEndsItsWaitsAndLaterCallsSaySo) {
    Clip("a", 10);
    Clip("b", 10);
    sq::GameObject* owner = sq::GameObject::Create("Speaker");
    auto* own = owner->AddComponent<sq::AudioSource>();
    // One sound plays on a source the caller owns and the other on a pooled one, so both kinds of
    // loss are covered: destroying the whole object and destroying only the component.
    PlayingSound single = AudioControllerBase::Play("a").OnComplete(Note("single")).Start(own);
    PlayingSound queue = AudioControllerBase::Play(Strings{"a", "||0.5", "b"}).OnStop(Note("queue")).Start();
    ASSERT_EQ(Group(0).elements().size(), 2u);
    sq::Engine::DestroyImmediate(owner);
    sq::Engine::DestroyImmediate(queue.stream()->source());
    Seconds(0.2f);
    // Both answers come in the same frame. Sorting keeps the check independent of which one is
    // first.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Strings{"queue@1", "single@1"}));
    EXPECT_TRUE(Logged("Stop is called on null AudioSource"));
    EXPECT_FALSE(single.IsPlaying());
    EXPECT_TRUE(Group(0).elements().empty()) << "streams without a source leave the group";

    // A new sound takes a new pooled source.
    EXPECT_TRUE(AudioControllerBase::Play("b").Start().IsPlaying());
}

TEST_F(AudioStreamTest, AnEndedHandleWarnsButStillAnswersLateSubscribers) {
    Clip("a", 1);
    PlayingSound s = AudioControllerBase::Play("a").Start();
    Seconds(0.3f);
    ASSERT_FALSE(s.IsPlaying());
    // The setter on an ended handle changes nothing and still returns a handle, so the chain reads
    // 1 and not 0.5.
    EXPECT_EQ(s.Volume(0.5f).Volume(), 1.0f);
    EXPECT_TRUE(Logged("Can not access the stream because it is already completed!", sq::LogType::Warning));
    s.OnComplete(Note("late complete")).OnStop(Note("late stop"));
    // Both callables were added after the end, and one frame is enough to answer them.
    Frames(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AudioStreamTest, GroupVolumesMutesAndTheMainVolumeHoldAcrossARestartOnlyWhenSaved) {
    Group(2).SetVolume(0.4f, true);
    Group(0).Mute(true, true);
    Group(1).SetVolume(0.1f);  // this run only
    Group(1).Mute(true);
    AudioControllerBase::SetVolume(0.7f, true);
    Frames(1);  // the flush request runs
    // Checked before Restart, which saves the store itself and would hide a flush that never ran.
    EXPECT_FALSE(sq::PlayerPrefs::IsDirty());

    Restart();
    EXPECT_FLOAT_EQ(Group(2).Volume(), 0.4f);
    EXPECT_TRUE(Group(0).IsMuted());
    EXPECT_FLOAT_EQ(Group(1).Volume(), 1.0f);
    EXPECT_FALSE(Group(1).IsMuted());
    EXPECT_FLOAT_EQ(AudioControllerBase::GetVolume(), 0.7f);

    Clip("a");
    PlayingSound s = AudioControllerBase::PlayMusic("a", 0.5f);
    // The source volume is group volume, the music factor and the sound's own volume: 0.4 * 0.3 *
    // 0.5 = 0.06. The main volume of 0.7 is not part of it.
    EXPECT_FLOAT_EQ(s.stream()->source()->volume(), 0.4f * 0.3f * 0.5f);
    PlayingSound fx = AudioControllerBase::Play("a").Start();
    EXPECT_TRUE(fx.stream()->source()->mute()) << "a sound started in a muted group is muted";
    Group(0).Mute(false);
    // Unmuting the group reaches a running source at once, without a frame.
    EXPECT_FALSE(fx.stream()->source()->mute());
}

}  // namespace

namespace {

TEST_F(AudioStreamTest, SourcesFollowTheTimeScaleInPitchOnlyWhenTheirGroupIsToldTo) {
    Clip("a", 50);
    PlayingSound s = AudioControllerBase::Play("a").Pitch(1.5f).Start();
    PlayingSound menu = AudioControllerBase::Play("a").IgnorePause(true).Start();
    sq::Time::SetTimeScale(0.5f);
    Frames(1, 0.1f);
    // By default the time scale leaves the pitch alone, even after a frame at half speed.
    EXPECT_FLOAT_EQ(s.stream()->source()->pitch(), 1.5f);
    ZUV::Audio::AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
    Frames(1, 0.1f);
    // 1.5 * 0.5 = 0.75. Switching the handling on shows after the next frame, while switching it
    // off below restores 1.5 at once.
    EXPECT_FLOAT_EQ(s.stream()->source()->pitch(), 0.75f);
    EXPECT_FLOAT_EQ(menu.stream()->source()->pitch(), 1.0f)
        << "sounds that ignore the pause keep their pitch";
    ZUV::Audio::AudioCoreBridge::ChangeHandleTimeScaleForAudio(false);
    EXPECT_FLOAT_EQ(s.stream()->source()->pitch(), 1.5f);
    sq::Time::SetTimeScale(1);
}

}  // namespace

namespace {

TEST_F(AudioStreamTest, ADevelopmentBuildNamesCrowdedGroupsAndRequestsNeverStarted) {
    // The flag is static and changes what is logged, so it is set back at the end for the other
    // tests.
    ZUV::DevelopmentBuild::Set(true);
    Clip("a", 50);
    // The clip lasts 5 s and no frame is ticked, so all the sounds stay alive. Sixteen are
    // accepted silently; the 17th request finds 16 streams and reports that number.
    for (int i = 0; i < 16; ++i)
        AudioControllerBase::Play("a").Start();
    EXPECT_FALSE(Logged("Too many ["));
    AudioControllerBase::Play("a").Start();
    EXPECT_TRUE(
        Logged("Too many [16] sound streams are created for FX group.\nIt is recommended to take measures to "
               "reduce their number.\nList active streams now:\n0. a\n1. a\n"));
    { AudioHandler forgotten = AudioControllerBase::Play("a"); }
    // The handler was destroyed at the end of its block without Start, and that is when the
    // message is written.
    EXPECT_TRUE(Logged("Sound won't be played because you did not call Start()\n"));
    // The same message is already in the log, so only an unchanged count can show that
    // DisableWarning kept the second handler silent.
    const size_t errors = log->Count(sq::LogType::Error);
    { AudioHandler copied = AudioControllerBase::Play("a").DisableWarning(); }
    EXPECT_EQ(log->Count(sq::LogType::Error), errors);
    ZUV::DevelopmentBuild::Set(false);
}

}  // namespace

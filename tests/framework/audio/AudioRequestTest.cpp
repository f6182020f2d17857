// Play requests: building queues from names, the setters a playing sound refuses, duplicates,
// the scene-change gate and requests that cannot play.
#include <clocale>
#include <locale>

#include "AudioTest.h"
#include "engine/core/SceneManager.h"
#include "framework/ads/AdsInterop.h"
#include "framework/audio/AudioController.h"

using namespace ZUV::Audio;
using ZUV::Utility::Action;
using Strings = std::vector<std::string>;

namespace {

// Play builds an AudioHandler that collects clips and settings, and Start turns it into a
// PlayingSound, or into PlayingSound::Empty when it cannot play. Refused requests answer their
// callables in a later frame, so the tests tick frames before they read calls. The order of the
// names in calls is the order in which the callables ran.
struct AudioRequestTest : ZUV::test::AudioTest {
    Strings calls;
    // The name is captured by copy because the action may run frames after this call has returned.
    Action Note(std::string name) {
        return Action([this, name] { calls.push_back(name); });
    }
};

// A decimal comma for every C++ stream of the process.
struct CommaDecimal : std::numpunct<char> {
    // A stream made while this facet is in the global locale reads "0.5" only up to the point and
    // gets 0, which would show as a lost pause.
    char do_decimal_point() const override { return ','; }
};

// A null clip becomes the text "null", so a wrong queue fails the comparison instead of crashing
// it.
Strings ClipNames(const AudioHandler& h) {
    Strings out;
    for (auto& c : h.audio_clips)
        out.push_back(c ? c->name() : "null");
    return out;
}

TEST_F(AudioRequestTest, QueueNamesBecomeClipsAndThePausesBeforeThem) {
    Clip("a");
    Clip("b");
    struct Case {
        Strings names;
        Strings clips;
        std::vector<float> intervals;
    };
    // An interval is the pause before the clip of the same index, and pauses in a row add up: 0.5
    // + 0.25 gives 0.75 before b. A pause after the last clip adds one more entry, here 1. A
    // skipped name does not take the pause after it along, spaces and exponents are read, and
    // "inf" counts as no pause, so the last case ends without an extra entry.
    const Case cases[] = {
        {{"a", "||0.5", "||0.25", "b", "||1"}, {"a", "b"}, {0, 0.75f, 1}},
        {{"||0.5", "a", "||x", "b"}, {"a", "b"}, {0.5f, 0}},      // not a number: no pause
        {{"a", "missing", "||0.5", "b"}, {"a", "b"}, {0, 0.5f}},  // a name without clip is skipped
        {{"a", "|| 2e-1 ", "b", "||inf"}, {"a", "b"}, {0, 0.2f}},
    };
    auto check = [&](const char* where) {
        for (const Case& c : cases) {
            AudioHandler h = AudioControllerBase::Play(c.names);
            EXPECT_EQ(ClipNames(h), c.clips) << where;
            // A failure leaves only the lambda, before intervals is dereferenced.
            ASSERT_TRUE(h.intervals) << where;
            EXPECT_EQ(*h.intervals, c.intervals) << where << " " << c.names[1];
        }
    };
    check("C locale");

    // The process locale never changes how a pause reads.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The locale installed above has no name, so it leaves the C locale as it was, and setlocale
    // has to change that one separately. It returns null where the German locale is not installed;
    // the check then covers C++ streams only, and the label says so.
    const bool cLocaleComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    check(cLocaleComma ? "comma locale (C and C++)" : "comma locale (C++)");
    // Both locales belong to the whole process and must be put back for later tests. A failed
    // check returns only from the lambda, so these lines still run.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(before);
}

TEST_F(AudioRequestTest, RequestsWithoutClipsSayWhyAndStillAnswerTheirCallables) {
    EXPECT_TRUE(AudioControllerBase::Play(Strings{}).audio_clips.empty());
    EXPECT_TRUE(Logged("ZUV Audio \xE2\x96\xBA ArgumentNull - Audio clip names can not be empty!"));
    EXPECT_TRUE(AudioControllerBase::Play(Strings{"x", "||1", "y"}).audio_clips.empty());
    EXPECT_TRUE(Logged("No sound was found for a queue! Sound Names: x, ||1, y"));
    EXPECT_TRUE(AudioControllerBase::Play(std::vector<sq::AudioClip*>{nullptr}).audio_clips.empty());
    EXPECT_TRUE(Logged("You're trying to play a NULL AudioClip! Check it."));

    PlayingSound s =
        AudioControllerBase::Play("nothing").OnComplete(Note("complete")).OnStop(Note("stop")).Start();
    EXPECT_EQ(s, PlayingSound::Empty());
    EXPECT_TRUE(calls.empty()) << "answered at the next frame, not inside Start";
    Frames(1);
    EXPECT_EQ(calls, (Strings{"complete", "stop"}));
}

TEST_F(AudioRequestTest, AGroupOutsideTheTableIsAnErrorAndTheRequestIsStillAnswered) {
    Clip("a");
    PlayingSound s =
        AudioControllerBase::Play("a").Group(7).OnComplete(Note("complete")).OnStop(Note("stop")).Start();
    EXPECT_EQ(s, PlayingSound::Empty());
    EXPECT_TRUE(Logged("There is no sound group 7 (3 groups)"));
    Frames(1);
    EXPECT_EQ(calls, (Strings{"complete", "stop"}));
    EXPECT_EQ(AudioControllerBase::GetGroup(-1), nullptr);
    // No group holds a stream, so the request was refused before it took a source.
    for (AudioStreamContainer* g : AudioControllerBase::GetGroups())
        EXPECT_TRUE(g->elements().empty()) << g->stream_type_name();
}

TEST_F(AudioRequestTest, APlayingHandlerRefusesItsFixedSettingsAndForwardsTheLiveOnes) {
    Clip("a");
    AudioHandler h = AudioControllerBase::Play("a");
    h.Volume(-1);
    EXPECT_EQ(h.Volume(), 1.0f) << "a negative volume means full";
    PlayingSound s = h.Start();
    ASSERT_TRUE(h.isSoundStarted());

    // Each refused setter still returns the handler, so the chain goes on and all three messages
    // are logged.
    h.Group(2).StartTime(0.5f).IgnorePause(true);
    EXPECT_TRUE(Logged("ZUV Audio \xE2\x96\xBA Can't be changed Group after start"));
    EXPECT_TRUE(Logged("Can't be changed StartTime after start"));
    EXPECT_TRUE(Logged("Can't be changed Ignore Pause after start"));
    EXPECT_EQ(h.stream_group_id, 0);
    EXPECT_FALSE(h.ignore_pause);

    h.Volume(0.25f).Pitch(2);
    EXPECT_EQ(s.Volume(), 0.25f);
    EXPECT_EQ(s.Pitch(), 2.0f);
    // The handle reads its own 0.25, while the source holds the product 0.25 * 0.8 = 0.2.
    EXPECT_EQ(s.stream()->source()->volume(), 0.25f * 0.8f) << "FX multiplies by 0.8";

    Seconds(0.6f);  // 1 s at double speed
    EXPECT_FALSE(h.isSoundStarted());
    h.Group(2);
    EXPECT_EQ(h.stream_group_id, 2) << "an ended request takes settings again";
}

TEST_F(AudioRequestTest, MusicAlreadyPlayingTakesTheNewSettingsInsteadOfASecondCopy) {
    Clip("theme");
    PlayingSound first = AudioControllerBase::PlayMusic("theme", 1.0f, true);
    // Both the volume and the loop flag of the second request reach the sound that is already
    // running, and the handle returned is the first one.
    PlayingSound again = AudioControllerBase::PlayMusic("theme", 0.5f, false);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Group(2).GetAllPlaying().size(), 1u);
    EXPECT_EQ(first.Volume(), 0.5f);
    EXPECT_FALSE(first.Loop());
}

TEST_F(AudioRequestTest, TheMainVolumeMarksAdSoundsMutedOnlyWhenSaved) {
    // The ad flag is static, so it is reset before and after the test.
    ZUV::ADS::Core::AdsInterop::ResetState();
    // The same small volume is set twice: only the saved call marks ad sounds muted. IsMuted stays
    // false at 0.005, because a low volume is not the mute switch.
    AudioControllerBase::SetVolume(0.005f);
    EXPECT_FALSE(ZUV::ADS::Core::AdsInterop::muteSounds());
    EXPECT_FALSE(AudioControllerBase::IsMuted());
    AudioControllerBase::SetVolume(0.005f, true);
    EXPECT_TRUE(ZUV::ADS::Core::AdsInterop::muteSounds());
    AudioControllerBase::Mute(true);
    EXPECT_TRUE(AudioControllerBase::IsMuted());
    EXPECT_FALSE(AudioControllerBase::IsEnabledSounds());
    ZUV::ADS::Core::AdsInterop::ResetState();
}

TEST_F(AudioRequestTest, ADarkenedSceneChangeStopsEffectsKeepsMusicAndRefusesNewSounds) {
    Clip("hit");
    Clip("theme");
    bool loading = true;
    // Captured by reference, so the test can end the scene change by setting loading to false.
    AudioControllerBase::SetSceneLoaderQuery([&loading] { return loading; });
    PlayingSound hit = AudioControllerBase::Play("hit").Start();
    PlayingSound music = AudioControllerBase::PlayMusic("theme");

    AudioControllerBase::OnSceneTransitionStart();
    EXPECT_FALSE(hit.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(AudioControllerBase::Play("hit").Start(), PlayingSound::Empty());

    // The gate is still closed at 0.4 and open at 0.6, although the query keeps answering that a
    // scene is loading.
    AudioControllerBase::OnSceneLoadProgressChange(0.4f);
    EXPECT_FALSE(AudioControllerBase::IsValidPlay());
    AudioControllerBase::OnSceneLoadProgressChange(0.6f);
    EXPECT_TRUE(AudioControllerBase::Play("hit").Start().IsPlaying());

    AudioControllerBase::OnSceneTransitionStart();
    loading = false;  // the change ended without telling the progress
    EXPECT_TRUE(AudioControllerBase::IsValidPlay());

    // With the release switched off, a scene change leaves running effects alone.
    AudioControllerBase::ReleaseOnChangeScene(false);
    PlayingSound kept = AudioControllerBase::Play("hit").Start();
    AudioControllerBase::OnSceneTransitionStart();
    EXPECT_TRUE(kept.IsPlaying());
}

TEST_F(AudioRequestTest, ARefusedRequestsStopCallableOutlivesTheSceneThatRefusedIt) {
    Clip("hit");
    sq::Scene* level = sq::SceneManager::CreateScene("Level");
    sq::SceneManager::SetActiveScene(level);
    AudioControllerBase::SetSceneLoaderQuery([] { return true; });
    AudioControllerBase::OnSceneTransitionStart();

    PlayingSound s =
        AudioControllerBase::Play("hit").OnComplete(Note("complete")).OnStop(Note("stop")).Start();
    EXPECT_EQ(s, PlayingSound::Empty());
    sq::SceneManager::UnloadSceneAsync(level);  // the change goes on: the old scene goes away
    // At half speed, one scaled second takes 2 s of frames: after 1.9 s only 0.95 has passed,
    // after 2.1 s it is 1.05.
    sq::Time::SetTimeScale(0.5f);
    Seconds(1.9f);
    EXPECT_TRUE(calls.empty()) << "one second of scaled time";
    Seconds(0.2f);
    EXPECT_EQ(calls, (Strings{"stop"})) << "the completion never comes for a sound that never played";
    sq::Time::SetTimeScale(1);
}

TEST_F(AudioRequestTest, APhraseOnAMutedVoiceGroupPlaysNothingAndAnimatesNothing) {
    Clip("hello", 2);
    std::vector<bool> talking;
    auto animate = ZUV::Utility::Delegate<void(bool)>([&talking](bool on) { talking.push_back(on); });
    Group(1).Mute(true);
    EXPECT_FALSE(AudioControllerBase::Play("hello").StartPhrase(animate).has_value());
    EXPECT_TRUE(talking.empty());

    Group(1).Mute(false);
    AudioHandler h = AudioControllerBase::Play("hello");
    auto line = h.StartPhrase(animate);
    ASSERT_TRUE(line && line->IsPlaying());
    // StartPhrase moves the request from the default group 0 to the voice group, which is why
    // muting group 1 refused it above.
    EXPECT_EQ(h.stream_group_id, 1);
    // The clip lasts 0.2 s, so 0.3 s covers its end: one call with true at the start and one with
    // false at the end.
    Seconds(0.3f);
    EXPECT_EQ(talking, (std::vector<bool>{true, false}));
}

}  // namespace

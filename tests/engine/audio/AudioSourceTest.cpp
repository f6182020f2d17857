/*
 * Tests AudioSource on the null backend, where a sound's position moves with engine frames, so
 * results do not depend on a device or the clock. The fixture supplies a one-second clip and a
 * source; a test plays, pauses or seeks, ticks frames and reads the position back in samples. The
 * second fixture writes small WAV files to a temporary folder, makes it the resource root and
 * checks how clips are found, cached and named by templates.
 */
#include "engine/audio/AudioSource.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/WavBytes.h"

namespace sq {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        RegisterAudioTypes();
        Audio::Init(AudioBackend::Null);
        // Listener volume and pause are static, so they are set here and again in TearDown to keep
        // tests independent.
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        // At 1000 Hz one sample frame is one millisecond: the default step of 0.25 s moves a
        // source by 250 samples.
        clip = AudioClip::Create("Tone", 1, 1000, std::vector<float>(1000, 0.1f));  // one second
        source = MakeSource("Speaker");
        log = std::make_shared<CaptureLogSink>();
        Debug::AddSink(log);
    }
    void TearDown() override {
        Debug::RemoveSink(log);
        Engine::Reset();
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        Audio::Shutdown();
    }
    AudioSource* MakeSource(const char* name) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // The clip arrives after the component is already active, and a test gets the source
        // stopped even though playOnAwake is on by default.
        s->SetClip(clip.get());
        return s;
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(dt);
    }

    std::unique_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
    std::shared_ptr<CaptureLogSink> log;
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthInRealTimeUnlessItLoops) {
    Time::SetTimeScale(0);  // sound runs on unscaled time
    source->Play();
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.75f, 1e-4);
    EXPECT_EQ(source->timeSamples(), 750);
    // The fourth step reaches 1.0 s, the end of the clip, which also puts the position back to 0.
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);

    source->SetLoop(true);
    source->Play();
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    // Five steps are 1.25 s, so the loop has wrapped once and stands at 0.25 s.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4);
    source->SetLoop(false);  // while playing: ends at the end of this pass
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndListenerPauseSparesIgnoringSources) {
    AudioSource* ui = MakeSource("Click");
    ui->SetIgnoreListenerPause(true);
    source->Play();
    ui->Play();
    Frames(1);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(2);
    EXPECT_EQ(source->timeSamples(), 250);  // a paused source keeps its place
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_EQ(source->timeSamples(), 500);
    // It was not paused with the other source: four steps of 0.25 s took it through the whole
    // clip.
    EXPECT_FALSE(ui->isPlaying());  // ended meanwhile

    ui->Play();
    AudioListener::SetPause(true);
    Frames(1);
    // A listener pause holds the position but, unlike Pause, leaves the source reporting that it
    // plays.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 500);
    EXPECT_EQ(ui->timeSamples(), 250);
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_EQ(source->timeSamples(), 750);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    source->UnPause();  // nothing to resume
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesTheRateOfPlay) {
    const std::pair<float, int> cases[] = {
        {2, 500}, {0.5f, 125}, {0, 0}, {-1, 0}, {5, 750}};  // 5 clamps to 3
    for (auto [pitch, after] : cases) {
        SCOPED_TRACE(pitch);
        source->SetPitch(pitch);
        // Play on a source that is still playing starts over at 0, so each case measures one frame
        // on its own.
        source->Play();
        Frames(1);
        EXPECT_EQ(source->timeSamples(), after);
        // A pitch of 0 stands still without ending; negative pitches give the same result.
        EXPECT_TRUE(source->isPlaying());
    }
    source->SetPitch(2);
    source->Play();
    Frames(2);
    EXPECT_FALSE(source->isPlaying());  // half a second at double rate
}

TEST_F(AudioSourceTest, PositionSetWhileStoppedIsWhereThePlayStarts) {
    source->SetTime(0.5f);
    EXPECT_EQ(source->timeSamples(), 500);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    Frames(1);
    EXPECT_EQ(source->timeSamples(), 750);
    source->SetTimeSamples(100);  // seeks while playing
    Frames(1);
    EXPECT_EQ(source->timeSamples(), 350);
    source->Play();  // a new play starts from the beginning
    EXPECT_EQ(source->timeSamples(), 0);
    source->SetTime(9);
    // Past the end the position is clamped to the last sample frame, 999 of 1000.
    EXPECT_EQ(source->timeSamples(), 999);
}

TEST_F(AudioSourceTest, PlayOnAwakeDisableOneShotsAndVolume) {
    GameObject* go = GameObject::Create("Ambient");
    // Inactive while it is built, so the clip is in place when activation triggers playOnAwake.
    go->SetActive(false);
    auto* ambient = go->AddComponent<AudioSource>();
    ambient->SetClip(clip.get());
    go->SetActive(true);  // playOnAwake
    EXPECT_TRUE(ambient->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(ambient->isPlaying());
    ambient->Play();
    EXPECT_TRUE(log->Contains("AudioSource on 'Ambient': cannot play while disabled", LogType::Warning));

    source->PlayOneShot(clip.get(), 0.5f);
    source->PlayOneShot(clip.get());
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
    // Each one-shot is a voice of its own in the mixer, so a second does not cut off the first.
    // Disabling the ambient source has already removed its voice.
    EXPECT_EQ(AudioMixer::Instance().liveVoices(), 2);
    // Stop also ends the one-shots, although isPlaying does not report them.
    source->Stop();
    EXPECT_EQ(AudioMixer::Instance().liveVoices(), 0);

    // Volumes are clamped to the range 0 to 1: here from above, below from the negative side.
    source->SetVolume(2);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    AudioListener::SetVolume(-1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterTheClip) {
    AudioSource::PlayClipAtPoint(clip.get(), {1, 2, 3});
    auto* temp = GameObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_TRUE(temp->GetComponent<AudioSource>()->isPlaying());
    // 1.25 s, enough for the one-second clip to end and its temporary object to be removed.
    Frames(5);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(AudioMixer::Instance().liveVoices(), 0);
}

// Clips are WAV files under the resources folder, named without the extension.
class AudioClipFilesTest : public AudioSourceTest {
protected:
    void SetUp() override {
        AudioSourceTest::SetUp();
        // One folder per process: ctest runs the tests of this suite side by side.
        root = std::filesystem::path(::testing::TempDir()) / ("sq-audio-clips-" + std::to_string(::getpid()));
        // Removes what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(root);
        // The arguments are sample rate and frame count: 4000 frames at 8000 Hz last half a
        // second.
        Write("Sounds/NonLanguage/beep.wav", test::MonoWav16(8000, 4000));
        Write("Sounds/MultiLanguage/English/hello.wav", test::MonoWav16(16000, 800));
        Write("Sounds/bad.wav", {'n', 'o', 'p', 'e'});
        Write("Sounds/readme.txt", {'h', 'i'});
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // Clips have a cache of their own; it is emptied before the root changes and the files are
        // deleted.
        AudioClip::ClearCache();
        Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        std::filesystem::remove_all(root);
        AudioSourceTest::TearDown();
    }
    void Write(const std::string& name, const test::Bytes& bytes) {
        std::filesystem::create_directories((root / name).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it. Binary mode keeps the bytes unaltered.
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::filesystem::path root;
};

TEST_F(AudioClipFilesTest, LoadsByResourceNameOnceAndListsFolders) {
    AudioClip* beep = AudioClip::Load("Sounds/NonLanguage/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_EQ(beep->resourceName(), "Sounds/NonLanguage/beep");
    EXPECT_EQ(beep->samples(), 4000);
    EXPECT_EQ(beep->frequency(), 8000);
    EXPECT_EQ(beep->channels(), 1);
    EXPECT_FLOAT_EQ(beep->length(), 0.5f);
    // Loading a name again returns the same object, not a copy.
    EXPECT_EQ(AudioClip::Load("Sounds/NonLanguage/beep"), beep);

    // A trailing slash in the folder name is accepted.
    auto language = AudioClip::LoadAll("Sounds/MultiLanguage/English/");
    ASSERT_EQ(language.size(), 1u);
    EXPECT_EQ(language[0]->name(), "hello");
    // Descends into subfolders and passes over the text file. The results come in a fixed order,
    // MultiLanguage before NonLanguage.
    auto all = AudioClip::LoadAll("Sounds");
    ASSERT_EQ(all.size(), 2u);  // the broken file is reported and skipped
    EXPECT_EQ(all[0]->resourceName(), "Sounds/MultiLanguage/English/hello");
    EXPECT_EQ(all[1], beep);
    EXPECT_TRUE(log->Contains("AudioClip: Sounds/bad.wav: not a RIFF/WAVE file", LogType::Error));

    EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
    EXPECT_TRUE(log->Contains("AudioClip: Sounds/none.wav: no such sound", LogType::Error));
    // A missing folder gives an empty list, whereas a missing single clip gives null and an error.
    EXPECT_TRUE(AudioClip::LoadAll("Nothing").empty());
}

TEST_F(AudioClipFilesTest, SourceInATemplateNamesItsClip) {
    auto tpl = Resources::ParseTemplate("Radio", R"({"name": "Radio", "components": [
        {"$type": "AudioSource", "clip": {"name": "Sounds/NonLanguage/beep"}, "loop": true, "volume": 0.5}]})");
    ASSERT_NE(tpl, nullptr);
    auto* radio = Resources::Instantiate(tpl.get())->GetComponent<AudioSource>();
    ASSERT_NE(radio->clip(), nullptr);
    EXPECT_EQ(radio->clip()->name(), "beep");
    EXPECT_TRUE(radio->isPlaying());  // playOnAwake
    EXPECT_TRUE(radio->loop());
    EXPECT_FLOAT_EQ(radio->volume(), 0.5f);
    Frames(3);  // 0.75 s of a 0.5 s loop
    // 0.75 s wraps the half-second loop once and leaves 0.25 s, which is 2000 frames at 8000 Hz.
    EXPECT_EQ(radio->timeSamples(), 2000);
}

}  // namespace
}  // namespace sq

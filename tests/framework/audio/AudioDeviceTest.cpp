// Sound through the real outputs: the SDL audio device when there is one, and the null
// backend the headless game uses.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTest.h"
#include "engine/audio/AudioMixer.h"

using namespace ZUV::Audio;

namespace {

struct AudioDeviceTest : ZUV::test::AudioTest {
    void TearDown() override {
        AudioTest::TearDown();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(AudioDeviceTest, AShippedClipPlaysToItsEndThroughTheSdlDevice) {
    if (sq::Audio::Init(sq::AudioBackend::Sdl) != sq::AudioBackend::Sdl) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that consumes samples in real time
        if (sq::Audio::Init(sq::AudioBackend::Sdl) != sq::AudioBackend::Sdl)
            GTEST_SKIP() << "no SDL audio device";
    }
    sq::Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
    StartLocalization();
    bool done = false;
    PlayingSound s = AudioControllerBase::Play("pickup").OnComplete([&done] { done = true; }).Start();
    ASSERT_TRUE(s.IsPlaying());
    const float length = s.Length();
    EXPECT_GT(length, 0.05f);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1, 0.005f);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(done);
    // The device pulls whole buffers, so a clip may end up to a buffer early; far less than its
    // length would mean nothing paced it.
    EXPECT_GE(took, length * 0.5) << "the device consumed the clip in real time";
    EXPECT_EQ(sq::AudioMixer::Instance().liveVoices(), 0);
}

TEST_F(AudioDeviceTest, TheNullBackendMovesPositionsWithFrameTime) {
    ASSERT_EQ(sq::Audio::backend(), sq::AudioBackend::Null);
    Clip("a", 10);
    PlayingSound s = AudioControllerBase::Play("a").Start();
    Seconds(0.5f);
    EXPECT_NEAR(s.Time(), 0.5f, 0.011f);
    EXPECT_NEAR(s.TimeLeft(), 0.5f, 0.011f);
    sq::Time::SetTimeScale(0);  // unscaled: the game's time scale does not hold sound
    Seconds(0.3f);
    EXPECT_NEAR(s.Time(), 0.8f, 0.011f);
    sq::Time::SetTimeScale(1);
}

}  // namespace

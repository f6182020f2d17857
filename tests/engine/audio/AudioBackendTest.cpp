/*
 * Tests sound output at two levels. The first group starts voices on the mixer and calls Mix
 * itself, comparing the samples written and the voice positions. The second group starts the audio
 * system with an SDL driver chosen through the environment and checks which backend results and
 * whether a playing source reaches its end. The mixer and the environment are shared by the whole
 * process, so both fixtures put back what they changed.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sq {
namespace {

std::shared_ptr<ClipSamples> Samples(int channels, int frequency, std::vector<float> data) {
    auto c = std::make_shared<ClipSamples>();
    c->channels = channels;
    c->frequency = frequency;
    // The data is interleaved, so four values in two channels are two frames. The size has to be
    // read before the vector is moved from.
    c->frames = static_cast<int64_t>(data.size()) / channels;
    c->data = std::move(data);
    return c;
}

// What the SDL device gets, without a device: the mixer called as the audio thread calls it.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { mixer.SetListener(1, false); }
    void TearDown() override {
        mixer.Clear();
        mixer.SetListener(1, false);
    }
    std::vector<float> Mix(int frames) {
        // Filled with a value no test expects, so a sample the mixer fails to write shows up.
        std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
        mixer.Mix(out.data(), frames, 2, 48000);
        return out;
    }
    AudioMixer& mixer = AudioMixer::Instance();
};

TEST_F(MixerTest, ResamplesAndAppliesSourceAndListenerVolume) {
    VoiceParams half;
    half.volume = 0.5f;
    // Volume and sample multiply: 0.5 x 0.5 = 0.25 in the output.
    VoiceHandle v = mixer.Start(Samples(1, 24000, std::vector<float>(2400, 0.5f)), half, 0);
    std::vector<float> out = Mix(480);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    // The last value of the buffer: 480 frames of two channels end at index 959.
    EXPECT_FLOAT_EQ(out[959], 0.25f);
    double frame = 0;
    ASSERT_TRUE(mixer.Alive(v, &frame));
    EXPECT_DOUBLE_EQ(frame, 240);  // half the output rate: half a clip frame per output frame

    mixer.SetListener(0.5f, false);
    // The listener's 0.5 comes on top of the voice's volume: 0.25 x 0.5 = 0.125. This one frame
    // also moves the voice from 240 to 240.5.
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.125f);
    mixer.SetListener(1, true);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0);
    ASSERT_TRUE(mixer.Alive(v, &frame));
    EXPECT_DOUBLE_EQ(frame, 240.5);  // held by the listener pause
}

TEST_F(MixerTest, InterpolatesBetweenFramesAndEndsAtTheClipEnd) {
    VoiceHandle v = mixer.Start(Samples(1, 24000, {0.0f, 0.4f, 0.8f}), {}, 0);
    std::vector<float> out = Mix(8);
    // At half the output rate the voice stands at 0, 0.5, 1, 1.5, 2 and 2.5. The last frame has no
    // successor and is held; at 3 the clip is over and silence follows.
    const float left[] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(out[i * 2], left[i], 1e-6) << i;
        EXPECT_NEAR(out[i * 2 + 1], left[i], 1e-6) << i;  // mono feeds both sides
    }
    EXPECT_FALSE(mixer.Alive(v));
}

TEST_F(MixerTest, StereoLoopsMuteAndSum) {
    VoiceParams loop;
    loop.loop = true;
    VoiceHandle stereo = mixer.Start(Samples(2, 48000, {0.2f, -0.2f, 0.2f, -0.2f}), loop, 0);
    VoiceParams muted;
    muted.mute = true;
    VoiceHandle silent = mixer.Start(Samples(1, 48000, std::vector<float>(100, 1.0f)), muted, 0);
    VoiceHandle loud = mixer.Start(Samples(1, 48000, std::vector<float>(100, 0.9f)), {}, 0);
    std::vector<float> out = Mix(10);
    // Index 18 is the left side of the tenth frame and 19 the right, where -0.2 + 0.9 = 0.7 needs
    // no clipping.
    EXPECT_FLOAT_EQ(out[18], 1.0f);  // 0.2 + 0.9, clipped
    EXPECT_NEAR(out[19], 0.7f, 1e-6);
    EXPECT_TRUE(mixer.Alive(stereo));  // wrapped twice and more
    double frame = 0;
    ASSERT_TRUE(mixer.Alive(silent, &frame));
    EXPECT_DOUBLE_EQ(frame, 10);  // muted voices still move
    mixer.Stop(loud);
    // The looping and the muted voice remain.
    EXPECT_EQ(mixer.liveVoices(), 2);
}

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        log = std::make_shared<CaptureLogSink>();
        // Added before a test calls Init, so the lines logged while the backend starts are
        // captured.
        Debug::AddSink(log);
    }
    void TearDown() override {
        Audio::Shutdown();
        // The variable belongs to the process and would otherwise steer later tests that open SDL
        // audio.
        unsetenv("SDL_AUDIODRIVER");
        Debug::RemoveSink(log);
        Engine::Reset();
    }
    std::shared_ptr<CaptureLogSink> log;
};

TEST_F(BackendTest, WithoutADeviceSdlFallsBackToNullWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(Audio::Init(AudioBackend::Sdl), AudioBackend::Null);
    // Counts entries of every type and comes before the playback below, so it covers the fallback
    // alone.
    EXPECT_EQ(log->Entries().size(), 1u);
    EXPECT_TRUE(log->Contains("Audio: no audio device (", LogType::Warning));
    EXPECT_EQ(Audio::outputRate(), 0);

    // Ten frames at 100 Hz last 0.1 s, so one frame of 0.2 s runs past the end.
    auto clip = AudioClip::Create("Blip", 1, 100, std::vector<float>(10, 0.1f));
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();
    Engine::Tick(0.2f);  // the null backend moves positions with frames
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(BackendTest, DummyDeviceConsumesSamplesOnTheAudioThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (Audio::Init(AudioBackend::Sdl) != AudioBackend::Sdl) GTEST_SKIP() << "SDL has no dummy audio driver";
    EXPECT_EQ(Audio::outputRate(), 48000);
    auto clip = AudioClip::Create("Blip", 1, 48000, std::vector<float>(2400, 0.1f));  // 50 ms
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();
    // No engine frame is ticked here, so the clip can end only through the device consuming it in
    // real time. The deadline turns a stalled device into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source->isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(source->isPlaying());
    Audio::Shutdown();
    EXPECT_FALSE(Audio::initialized());
}

}  // namespace
}  // namespace sq

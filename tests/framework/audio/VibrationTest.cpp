// The vibration switch and the device plug-in behind it.
#include <functional>

#include "AudioTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/AudioToggle.h"
#include "framework/audio/ButtonClickSound.h"
#include "framework/audio/Vibration.h"
#include "platform/DevicePlatform.h"
#include "platform/VibrationDevice.h"

using sq::platform::Device;
using sq::platform::DevicePlatform;
using sq::platform::VibrationDevice;
using ZUV::Vibration;

namespace {

// The platform is saved by a member initializer, which runs before SetUp switches to Android, so
// TearDown can put back whatever was set before the test. The recorded device calls are reset on
// both sides, since the tests compare exact counts.
struct VibrationTest : ZUV::test::AudioTest {
    DevicePlatform before = Device::Platform();
    void SetUp() override {
        AudioTest::SetUp();
        VibrationDevice::Reset();
        Device::SetPlatform(DevicePlatform::Android);
    }
    void TearDown() override {
        VibrationDevice::Reset();
        Device::SetPlatform(before);
        AudioTest::TearDown();
    }
    static size_t Calls() { return VibrationDevice::Calls().size(); }
};

TEST_F(VibrationTest, AFreshInstallVibratesAndTheSwitchHoldsAcrossRunsOnlyWhenSaved) {
    EXPECT_TRUE(Vibration::IsEnabled());
    Vibration::Vibrate(20);
    Vibration::VibratePattern({0, 30, 50, 30});
    Vibration::Cancel();
    ASSERT_EQ(Calls(), 3u);
    EXPECT_EQ(VibrationDevice::Calls()[0].method, "Vibrate");
    // A single duration arrives as a one-element list and a pattern arrives unchanged, so both
    // forms can be compared through the same args field.
    EXPECT_EQ(VibrationDevice::Calls()[0].args, (std::vector<int64_t>{20}));
    EXPECT_EQ(VibrationDevice::Calls()[1].args, (std::vector<int64_t>{0, 30, 50, 30}));
    EXPECT_EQ(VibrationDevice::Calls()[2].method, "Stop");

    std::vector<bool> told;
    Vibration::OnVibroEnabled() +=
        ZUV::Utility::Delegate<void(bool)>([&told](bool on) { told.push_back(on); });
    // Without the second argument the switch changes only the running state, so the Vibrate below
    // adds no fourth call and the restart brings back the default, on.
    Vibration::SetEnabled(false);
    Vibration::Vibrate(20);
    EXPECT_EQ(Calls(), 3u) << "switched off";
    Restart();
    EXPECT_TRUE(Vibration::IsEnabled()) << "not saved: this run only";

    Vibration::SetEnabled(false, true);
    Restart();
    EXPECT_FALSE(Vibration::IsEnabled());
    // One entry per SetEnabled call: neither the restarts nor the reads notify. The subscription
    // also outlives the first Restart, or the second entry would be missing.
    EXPECT_EQ(told, (std::vector<bool>{false, false}));
    // The delegate holds a reference to the local vector, so it must be gone before the test
    // returns.
    Vibration::OnVibroEnabled().Clear();
}

TEST_F(VibrationTest, WithoutThePlugInTheFirstCallReportsItOnceAndVibrationStaysOff) {
    // Set before the first Vibrate, because that call is the one that reports the missing class
    // and leaves the state at code_invalid.
    VibrationDevice::SetPluginInstalled(false);
    Vibration::Vibrate(20);
    EXPECT_TRUE(log->Contains("Vibration: com.zizadarizo.nativevibration.Vibration class not found!\n"));
    EXPECT_EQ(Vibration::valid_state(), Vibration::code_invalid);
    // Counting the lines, not searching for the text again, also catches a different message from
    // the later calls.
    const size_t lines = log->Entries().size();
    Vibration::SetEnabled(true, true);
    EXPECT_FALSE(Vibration::IsEnabled());
    Vibration::Vibrate(20);
    EXPECT_EQ(log->Entries().size(), lines) << "reported once";
    // The stored choice and the working state are separate: 1 is written although IsEnabled stays
    // false. The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(sq::PlayerPrefs::GetInt(Vibration::settings_enabled, -1), 1) << "the choice is still stored";
}

TEST_F(VibrationTest, OffAndroidEveryCallDoesNothingAndSaysNothing) {
    for (DevicePlatform p : {DevicePlatform::Desktop, DevicePlatform::IOS}) {
        Device::SetPlatform(p);
        // The plug-in is missing on purpose. If a call got as far as looking for the class, it
        // would log and set code_invalid as on Android, so silence here shows that the platform is
        // checked first.
        VibrationDevice::SetPluginInstalled(false);
        Vibration::Vibrate(20);
        Vibration::Cancel();
        EXPECT_EQ(Calls(), 0u);
        EXPECT_EQ(log->Entries().size(), 0u);
        EXPECT_NE(Vibration::valid_state(), Vibration::code_invalid);
    }
}

TEST_F(VibrationTest, TheButtonClickPlaysTheClickAndVibratesBriefly) {
    Clip("Button - Click", 1);
    // With the listener paused, a click that did not ignore the pause would not be heard; the flag
    // on the playing source is what is checked.
    ZUV::Audio::AudioControllerBase::Pause(true);
    ZUV::Audio::ButtonClickSound::Play();
    ASSERT_EQ(Group(0).GetAllPlaying().size(), 1u);
    EXPECT_TRUE(Group(0).GetAllPlaying()[0].IgnoreListenerPause()) << "menus click while the game is paused";
    ASSERT_EQ(Calls(), 1u);
    EXPECT_EQ(VibrationDevice::Calls()[0].args, (std::vector<int64_t>{20}));
    ZUV::Audio::AudioControllerBase::Pause(false);
}

}  // namespace

namespace {

using ZUV::Audio::AudioToggle;

struct AudioToggleTest : VibrationTest {
    // The object stays inactive until ToggleType is set, because AudioToggle reads its state when
    // enabled. Added to an active object, it would do so with the default kind.
    AudioToggle* Make(AudioToggle::Toggles type) {
        sq::GameObject* go = sq::GameObject::Create("Toggle");
        go->SetActive(false);
        go->AddComponent<sq::Toggle>();
        auto* t = go->AddComponent<AudioToggle>();
        t->ToggleType = type;
        go->SetActive(true);
        return t;
    }
};

TEST_F(AudioToggleTest, EachKindShowsOnWhenSilencedAndSilencesWhenSwitchedOn) {
    using T = AudioToggle::Toggles;
    struct Case {
        T type;
        std::function<bool()> silenced;
    };
    const Case cases[] = {
        {T::Sounds, [] { return ZUV::Audio::AudioControllerBase::IsMuted(); }},
        {T::Vibro, [] { return !Vibration::IsEnabled(); }},
        {T::FX, [] { return Group(0).IsMuted(); }},
        {T::Voice, [] { return Group(1).IsMuted(); }},
        {T::Music, [] { return Group(2).IsMuted(); }},
    };
    // The cases share one run with no reset between them. Sounds is still muted when FX begins,
    // yet FX must start as not silenced, so a group's mute is independent of the main one.
    for (const Case& c : cases) {
        AudioToggle* t = Make(c.type);
        sq::Toggle* toggle = t->GetComponent<sq::Toggle>();
        EXPECT_FALSE(toggle->isOn()) << static_cast<int>(c.type) << ": reads the state when enabled";
        EXPECT_FALSE(c.silenced());
        toggle->SetIsOn(true);
        EXPECT_TRUE(c.silenced()) << static_cast<int>(c.type);
        // Switching the object off and on makes the toggle read the state again, so a wrong
        // mapping between shown and stored state would show up here.
        t->gameObject().SetActive(false);
        t->gameObject().SetActive(true);
        EXPECT_TRUE(toggle->isOn()) << static_cast<int>(c.type);
    }
    // Muting all sound is stored as volume 0 and vibration as 0, while the group mutes write no
    // key.
    EXPECT_EQ(sq::PlayerPrefs::GetFloat(ZUV::Audio::AudioControllerBase::main_volume_settings_pref, -1),
              0.0f);
    EXPECT_EQ(sq::PlayerPrefs::GetInt(Vibration::settings_enabled, -1), 0);
    EXPECT_FALSE(sq::PlayerPrefs::HasKey("zuvgroupmutedFX")) << "group toggles last for this run";

    // Make activates the object last, so finding it inactive means that the component switched it
    // off itself.
    EXPECT_FALSE(Make(T::MusicDeprecated)->gameObject().activeSelf());
    Device::SetPlatform(DevicePlatform::IOS);
    EXPECT_FALSE(Make(T::Vibro)->gameObject().activeSelf()) << "vibration is switched on Android only";
}

}  // namespace

/*
 * Drives whole transitions through SceneLoaderBase frame by frame and checks the active scene, the
 * fade, the progress values and the log. A transition is queued, darkens the screen, asks the
 * offers, runs the waiting loadables, loads its target and lightens again; the tests hold, stop,
 * redirect or fail it at one of these points. Gate and Offer let a test decide when work ends and
 * what an offer answers. The loader's state is static, so the fixture resets it around each test.
 */
#include <algorithm>

#include "framework/ads/AdsInterop.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/loading/LoadableObject.h"
#include "framework/scenes/SceneOfferExtension.h"
#include "framework/scenes/TransitionKinds.h"
#include "tests/framework/scenes/SceneFlowTest.h"

namespace ZUV::test {
namespace {

using SceneManagement::ISceneOffer;
using SceneManagement::LoadableEnumerator;
using SceneManagement::OfferReply;
using SceneManagement::TransitionHandler;

TEST_F(SceneFlowTest, ASwitchDarkensAsksLoadsAndLightensAndASecondOneInTheSameFrameIsRefused) {
    auto first = SceneLoaderBase::SwitchToScene("A", 0.2f);
    auto second = SceneLoaderBase::SwitchToScene("Map", 0.2f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first) << "the running transition is returned";
    EXPECT_TRUE(Logged("There is still a transition to the scene, so the next transition is impossible!",
                       sq::LogType::Error));
    EXPECT_TRUE(Logged("ZUV SceneLoader ► Apply TransitionHandlerMain: A"));
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "A");

    // Six frames of 1/60 s are 0.1 s, half of the darkening, so the layer is already shown but the
    // obscured event must not have fired yet.
    Frames(6);  // queued, then darkening over 0.2 s
    EXPECT_TRUE(ServiceFade::IsShown());
    EXPECT_EQ(obscured, 0);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(obscured, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.front(), 0.01f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    for (const char* line :
         {"Prepare default transition", "Check Scene Offers skipped, offers not found",
          "Start coroutine of Load scene resources", "Not found waiting respurces for target scene",
          "Load target scene: A", "Complete TransitionHandlerMain: A"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "Start");
    // The loader can be idle before the screen is clear. Twenty frames are 0.33 s, enough for the
    // 0.2 s fade to end.
    Frames(20);  // lightening
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.0f);
    EXPECT_FALSE(ServiceFade::IsShown());
}

TEST_F(SceneFlowTest, TransitionsThatCannotStartSayWhy) {
    // The name "None" is refused like the empty one: a null handle and one error each, which makes
    // the two errors counted below. A name that is merely absent from the build list is accepted
    // and handled later in the transition.
    EXPECT_EQ(SceneLoaderBase::SwitchToScene("None", 0), nullptr);
    EXPECT_EQ(SceneLoaderBase::SwitchToScene("", 0), nullptr);
    EXPECT_EQ(log->Count(sq::LogType::Error), 2u);
    EXPECT_TRUE(Logged("Switch to Null scene is impossible!", sq::LogType::Error));

    auto h = SceneLoaderBase::SwitchToScene("A", 0);
    ASSERT_TRUE(UntilIdle());
    // A handle serves for one transition only. Once that has completed, applying the handle again
    // gives null, so a caller needs a new switch.
    EXPECT_EQ(SceneLoaderBase::ApplyTransition(h), nullptr);
    EXPECT_TRUE(
        Logged("The current transition is considered completed and cannot be reused.", sq::LogType::Error));
    // Nothing is running at this point, so the target cannot be changed. Offers may do it because
    // they are asked in the middle of a transition.
    SceneLoaderBase::SetTargetScene("Map");
    EXPECT_TRUE(
        Logged("You can set the target scene only when switching the scene transition.", sq::LogType::Error));
}

TEST_F(SceneFlowTest, AMissingTargetOpensTheFirstSceneAndAMissingFirstSceneEndsTheTransition) {
    // The scene provider knows only the build list, so this name cannot be loaded and the loader
    // turns to the first scene from the settings.
    SceneLoaderBase::SwitchToScene("Nowhere", 0.1f);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "Map") << "the settings' first scene";

    int warnings = 0;
    SceneLoaderBase::SetNoConnectionWarning([&] { ++warnings; });
    // Now the fallback is missing too, and no scene is left to open. SetUp unloads the settings,
    // so this edit does not reach the next test of the fixture.
    ZUVSettings::settings().first_scene_name = "Gone";
    SceneLoaderBase::SwitchToScene("Nowhere", 0.1f);
    ASSERT_TRUE(UntilIdle()) << "the no-connection warning ends the transition";
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Logged("First scene Gone are not found.", sq::LogType::Error));
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.0f) << "the screen is not left dark";
    ASSERT_NE(SceneLoaderBase::SwitchToScene("A", 0.1f), nullptr) << "later transitions still start";
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "A");
}

TEST_F(SceneFlowTest, HeldActivationKeepsTheScreenDarkAtNinetyFivePercent) {
    auto h = SceneLoaderBase::SwitchToScene("A", 0.1f);
    // Activation is held before any frame runs, so the load cannot get through first. Progress
    // rises by at most 1 per second, so the 120 frames (2 s) are enough to reach 0.95 and to show
    // that it stays there.
    h->AllowSceneActivation(false);
    Frames(120);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(Active(), "Start");
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 1.0f);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 0.95f);
    EXPECT_TRUE(Logged("Allow scene activation state changed to False"));
    h->AllowSceneActivation();
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "A");
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

// A loadable whose work waits until told to finish; its progress is set by the test.
struct Gate : LoadableEnumerator {
    bool open = false;
    float shown = 0;
    explicit Gate(std::string id) : LoadableEnumerator(nullptr, std::move(id)) {
        // The coroutine needs this, so it is set here and not handed to the base constructor. A
        // coroutine lambda keeps its captures in the closure, not in the coroutine frame, so the
        // closure must live on in the member while the work is suspended. It also ties the work to
        // this very object, so share a Gate by pointer instead of copying it.
        instruction = [this]() -> sq::Coroutine {
            // The flag is read once per frame, so opening the gate takes effect when the coroutine
            // is next resumed.
            while (!open)
                co_await sq::NextFrame;
        };
    }
    float progress() const override { return shown; }
};

TEST_F(SceneFlowTest, StopDuringLoadingClearsTheScreenAtOnceAndLeavesTheLoaderIdle) {
    auto gate = std::make_shared<Gate>("gate");
    gate->LoadForNextScene();
    SceneLoaderBase::SwitchToScene("A", 0.1f);
    // Thirty frames are 0.5 s, well past the 0.1 s darkening, so the transition now stands in its
    // loading step behind the closed gate.
    Frames(30);
    ASSERT_TRUE(gate->loadPrepared) << "the loading step runs the loadable";
    // Stop acts within the call: no frame runs before the loader is checked to be idle and the
    // layer to be hidden.
    TransitionHandler::Stop();
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.0f);
    EXPECT_FALSE(ServiceFade::IsShown());
    EXPECT_TRUE(Logged("Stop transition action"));
    // These frames would expose a leftover step of the stopped transition that still loaded "A".
    Frames(10);
    EXPECT_EQ(Active(), "Start") << "the stopped transition loads nothing";
    // Opened first so that the gate cannot hold the next transition if it is still queued.
    gate->open = true;
    ASSERT_NE(SceneLoaderBase::SwitchToScene("A", 0.1f), nullptr);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "A");
}

TEST_F(SceneFlowTest, LoadablesJoinOnlyTheTransitionsTheyAreTiedTo) {
    auto forMap = std::make_shared<Gate>("for-map");
    forMap->open = true;
    // Naming scenes queues the work for those targets only. The switch to "A" passes it by and it
    // stays queued until the switch to "Map".
    forMap->SetNecessaryFor({"Map"});
    SceneLoaderBase::SwitchToScene("A", 0.1f);
    ASSERT_TRUE(UntilIdle());
    EXPECT_FALSE(forMap->loadPrepared) << "a transition to A leaves it waiting";

    auto any = std::make_shared<Gate>("any");
    any->open = true;
    SceneLoaderBase::SwitchToScene("Map", 0.1f);
    any->SetNecessaryFor({});  // during a transition: joins it whatever the target
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "Map");
    EXPECT_TRUE(forMap->isDone());
    EXPECT_TRUE(any->isDone());
    EXPECT_TRUE(Logged("Load resources for scene: for-map"));
    EXPECT_TRUE(Logged("Load resources for scene: any"));
}

TEST_F(SceneFlowTest, ProgressMovesTowardItsTargetAtMostOnePerSecondAndAFailingLoadableIsSkipped) {
    auto half = std::make_shared<Gate>("half");
    half->shown = 0.5f;
    auto failing = std::make_shared<LoadableEnumerator>(
        []() -> sq::Coroutine {
            co_await sq::NextFrame;
            throw std::runtime_error("disk gone");
        },
        "failing");
    half->LoadForNextScene();
    failing->LoadForNextScene();
    SceneLoaderBase::SwitchToScene("A", 0.1f);
    Frames(60);
    // Two loadables, the first half done: the target is 0.25.
    ASSERT_GE(progress.size(), 3u);
    // The step between the first two values is not held to the limit. After that a frame of 1/60 s
    // may add at most about 0.0167; the 1e-5 allows for float rounding.
    for (size_t i = 2; i < progress.size(); ++i)
        EXPECT_LE(progress[i] - progress[i - 1], 1.0f / 60.0f + 1e-5f);
    // The target is (0.5 + 0) / 2, as the second loadable adds nothing while the first is held. At
    // one per second 0.25 takes about 15 frames, so after 60 the value has settled.
    EXPECT_NEAR(progress.back(), 0.25f, 1e-5f);
    half->open = true;
    ASSERT_TRUE(UntilIdle()) << "a failing loadable does not hold the transition";
    EXPECT_EQ(Active(), "A");
    EXPECT_TRUE(Logged("Loadable", sq::LogType::Exception));
    // A loadable that threw leaves the list just as a finished one does, so later transitions do
    // not meet it again.
    EXPECT_TRUE(SceneLoaderBase::loaddable_list().empty());
}

struct Offer : ISceneOffer {
    int prio;
    OfferReply reply;
    std::string scene;
    // Borrowed from the test, so the vector must exist for as long as a transition can ask this
    // offer.
    std::vector<std::string>* asked;
    bool fails = false;
    Offer(int p, OfferReply r, std::vector<std::string>* a, std::string s = {})
        : prio(p), reply(r), scene(std::move(s)), asked(a) {}
    bool IsEmpty() override { return false; }
    bool IsValid() override { return true; }
    int priority() override { return prio; }
    OfferReply TryShow(const std::string& current, const std::string&) override {
        // Recorded before anything can return or throw, so skipped and failing calls appear in the
        // order too.
        asked->push_back(std::to_string(prio));
        // Skipping in its own scene lets a transition leave that scene; otherwise the offer would
        // redirect straight back to it.
        if (current == scene) return OfferReply::Skipped;
        if (fails) throw std::runtime_error("offer broke");
        // The redirect is made by replacing the target while the transition is running. Outside a
        // transition this call would only log an error.
        if (reply == OfferReply::ShownNoAds) SceneLoaderBase::SetTargetScene(scene);
        return reply;
    }
    std::vector<std::string> ScenesList() override { return {}; }
    std::string OfferScene() override { return scene; }
    std::string KindName() const override { return "Offer" + std::to_string(prio); }
};

TEST_F(SceneFlowTest, OffersAreAskedHighestFirstAndARedirectLeavesTheAskedSceneSuspended) {
    std::vector<std::string> asked;
    auto low = std::make_shared<Offer>(1, OfferReply::Skipped, &asked);
    auto broken = std::make_shared<Offer>(3, OfferReply::ShowWithAds, &asked);
    broken->fails = true;
    auto high = std::make_shared<Offer>(5, OfferReply::Skipped, &asked);
    // Added as 1, 5, 3 but asked as 5, 3, 1, so priority decides and not the order of adding. The
    // exception from 3 does not keep 1 from being asked.
    SceneLoaderBase::AddOffer(low);
    SceneLoaderBase::AddOffer(high);
    SceneLoaderBase::AddOffer(broken);
    SceneLoaderBase::SwitchToScene("A", 0.1f);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(asked, (std::vector<std::string>{"5", "3", "1"}));
    EXPECT_TRUE(Logged("offer", sq::LogType::Exception)) << "the failing offer is reported and skipped";
    EXPECT_TRUE(Logged("All Offers are checked and skipped"));

    SceneLoaderBase::RemoveOffer(broken.get());
    auto redirect = std::make_shared<Offer>(9, OfferReply::ShownNoAds, &asked, "Map");
    SceneLoaderBase::AddOffer(redirect);
    SceneLoaderBase::SwitchToScene("Start", 0.1f);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "Map") << "the offer's scene";
    // "Start" was asked for but "Map" was opened, so "Start" is remembered until the offer is
    // completed.
    EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "Start");
    EXPECT_TRUE(Logged("Scene Offer redirect to Map: Offer9:Map"));
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "A");

    // Completing the offer begins a new transition to the suspended scene. If the offer is asked
    // again it skips, since "Map" is both the current scene and its own. The previous name stays
    // "A", so code that goes back does not land in the offer's scene.
    SceneManagement::SceneOfferExtension::CompleteOffer(redirect.get());
    EXPECT_TRUE(Logged("Complete Offer and continue load: Start"));
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "Start");
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "A")
        << "leaving the offer's scene keeps the previous name";
}

TEST_F(SceneFlowTest, ASimulatedTransitionChangesNoSceneAndCallsBackWhenDone) {
    int changed = 0;
    SceneLoaderBase::SimulateTransition(Utility::Action([&] { ++changed; }), nullptr, 0.1f);
    // Lets the simulated transition get going. UntilIdle returns at once when the loader is not
    // busy, so waiting too early could pass without testing anything.
    Frames(3);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Active(), "Start");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(obscured, 1);
    EXPECT_TRUE(Logged("Prepare simulation transition without change scene"));
    EXPECT_TRUE(Logged("Simulation call Screen Changed event"));
}

TEST_F(SceneFlowTest, ASimulatedTransitionWithAnAdGoesOnOnlyOnceTheAdHasClosed) {
    int changed = 0, shown = 0;
    // The ad is reduced to its visibility flag: the callback raises it, and the transition goes on
    // only after the test lowers it again.
    auto showAd = [&] {
        ++shown;
        ADS::Core::AdsInterop::isFullscreenAdVisible(true);
    };
    SceneLoaderBase::SimulateTransition(Utility::Action([&] { ++changed; }), Utility::Action(showAd), 0.1f);
    // One second is ten times the fade duration, so only the raised flag can still be holding the
    // transition.
    Frames(60);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel()) << "waits while the ad shows";
    EXPECT_EQ(changed, 0);
    ADS::Core::AdsInterop::isFullscreenAdVisible(false);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Active(), "Start");
    // The ad state is static, so it is cleared here to keep it out of later tests.
    ADS::Core::AdsInterop::ResetState();
}

TEST_F(SceneFlowTest, ANamedSimulatedTransitionShowsARedirectingOfferThenGoesBackAndLogsItsScreen) {
    std::vector<std::string> asked, screens;
    // Declared after screens, so it is destroyed first and the handler cannot write to a vector
    // that is gone.
    sq::ScopedConnection analytics =
        AnalyticsManager::OnLogEvent().Connect([&](const std::string& name, const AnalyticsFields* fields) {
            // An event may come without fields, so the pointer and the key are tested before at()
            // is used.
            if (name == "LogScreen" && fields && fields->count("message"))
                screens.push_back(std::get<std::string>(fields->at("message")));
        });
    auto redirect = std::make_shared<Offer>(9, OfferReply::ShownNoAds, &asked, "A");
    SceneLoaderBase::AddOffer(redirect);
    int changed = 0;
    // "Shop" is not in the build list: it is the name logged for the screen, not a scene to load.
    SceneLoaderBase::SimulateTransition("Shop", Utility::Action([&] { ++changed; }), 0.1f);
    Frames(60);
    EXPECT_EQ(Active(), "A") << "the offer's scene shows over the simulated transition";
    // Unlike the redirect of a real switch, which ends in the offer's scene, the simulated
    // transition stays busy until the offer is completed, and its callback waits with it.
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(changed, 0);

    SceneManagement::SceneOfferExtension::CompleteOffer(redirect.get());
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(sq::SceneManager::GetSceneByName("A"), nullptr) << "the offer's scene is unloaded";
    EXPECT_EQ(Active(), "Start");
    EXPECT_EQ(changed, 1);
    // Scene views may be logged too (once analytics has started); the transition's own comes last.
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "Shop");
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Shop"), 1);
}

}  // namespace
}  // namespace ZUV::test

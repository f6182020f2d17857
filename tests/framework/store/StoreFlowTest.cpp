/*
 * Drives the review, update and link features of the store layer without a device or a browser.
 * The fixture swaps the URL launcher for a recorder, so an attempt to open an address lands in
 * `opened` as an argument list, while the two bridges play an outcome or script picked by the
 * test. A test sets this state first, starts the feature, ticks frames where the feature needs
 * them and then compares. The launcher, bridge and store address state is static and outlives a
 * test, so TearDown puts it back.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/store/ApplicationInfoLoader.h"
#include "framework/store/ExternalLinks.h"
#include "framework/store/InAppReview.h"
#include "framework/store/InAppUpdate.h"
#include "framework/utils/ConstSettings.h"
#include "platform/AppStoreBridges.h"
#include "platform/UrlOpener.h"
#include "tests/framework/core/FrameworkTest.h"

namespace ZUV::test {
namespace {

using namespace AppStore;
using sq::platform::AppReviewBridge;
using sq::platform::AppUpdateBridge;
using sq::platform::UrlOpener;

struct StoreFlow : FrameworkTest {
    // One entry per launch, holding the whole argument list, so the size is also the number of
    // launches since the last clear.
    std::vector<std::vector<std::string>> opened;
    void SetUp() override {
        FrameworkTest::SetUp();
        RegisterStoreTypes();
        // The lambda keeps `this`, and its true result reports the launch as a success.
        UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
        sq::platform::Device::SetPlatform(sq::platform::DevicePlatform::Android);
    }
    void TearDown() override {
        // The recorder points into this fixture, so it must be gone before the object is
        // destroyed.
        UrlOpener::SetLauncher(nullptr);
        AppReviewBridge::outcome() = AppReviewBridge::Outcome::Failed;
        AppUpdateBridge::script() = {};
        ApplicationInfoLoader::android_store_url.clear();
        FrameworkTest::TearDown();
    }
};

// Failed and Throws both end at the store page, Completed opens nothing. In all three cases the
// callback runs exactly once, and not from inside Launch.
TEST_F(StoreFlow, ReviewWithoutADeviceFlowOpensTheStorePageAndCallsBackNextFrame) {
    ApplicationInfoLoader::android_store_url = "https://store.test";
    for (auto outcome : {AppReviewBridge::Outcome::Failed, AppReviewBridge::Outcome::Throws,
                         AppReviewBridge::Outcome::Completed}) {
        opened.clear();
        AppReviewBridge::outcome() = outcome;
        int called = 0;
        InAppReview::Launch([&] { ++called; });
        EXPECT_EQ(called, 0) << "the callback waits for the next frame";
        Frames(2);
        EXPECT_EQ(called, 1);
        if (outcome == AppReviewBridge::Outcome::Completed) {
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], (std::vector<std::string>{
                                     "xdg-open", "https://store.test/store/apps/details?id=" +
                                                     ConstSettings::application_identifier + "&hl=en"}));
        }
    }
    // The log is not cleared between the outcomes, so one message from the whole loop is enough
    // here.
    EXPECT_TRUE(log->Contains("Launch In-App review failed"));
}

// Plays each script to a fresh loadable for three frames. 100 loaded of a total of 200 gives
// progress 0.5 and leaves it running; with a total of 0 the same 100 must give 0, not the result
// of a division by zero. A check that throws ends as done, so a failure does not keep the loadable
// open.
TEST_F(StoreFlow, TheUpdateCheckSkipsAtOnceAndGuardsAnUnknownTotal) {
    struct Case {
        const char* what;
        AppUpdateBridge::Script script;
        float progress;
        bool done;
    } cases[] = {
        {"skipped", {}, 0.0f, true},
        {"loads half", {false, true, 200, {100}, false}, 0.5f, false},
        {"total of 0", {false, true, 0, {100}, false}, 0.0f, false},
        {"check throws", {true, false, 0, {}, true}, 0.0f, true},
    };
    for (const Case& c : cases) {
        AppUpdateBridge::script() = c.script;
        auto update = std::make_shared<InAppUpdateLoadable>(sq::platform::DevicePlatform::Android);
        EXPECT_EQ(update->identifier(), "Update application version");
        Utility::CoroutineHandler::Start(update->GetEnumerator());
        Frames(3);
        EXPECT_EQ(update->isDone(), c.done) << c.what;
        EXPECT_FLOAT_EQ(update->progress(), c.progress) << c.what;
        // Compares two conditions: the text is "..." exactly in those cases whose expected
        // progress is 0.
        EXPECT_EQ(update->progressString == "...", c.progress == 0.0f) << c.what;
    }
    EXPECT_TRUE(log->Contains("Check app version"));
}

TEST_F(StoreFlow, InitRegistersTheUpdateWithTheSceneLoader) {
    InAppUpdate::Init();
    EXPECT_TRUE(SceneManagement::SceneLoaderBase::FindLoadable<InAppUpdateLoadable>());
    // Takes the registration back by the identifier string that the test above checks.
    SceneManagement::SceneLoaderBase::RemoveLoadable("Update application version");
}

TEST_F(StoreFlow, LinkButtonsOpenTheirAddressesAndHideWithoutOne) {
    auto* go = sq::GameObject::Create("Links");
    auto* url = go->AddComponent<OpenURL>();
    url->URL = "https://seaquarry.invalid/more";
    url->overrideForIOS = "https://seaquarry.invalid/ios";
    sq::PointerEventData tap;
    url->OnPointerClick(tap);
    // The same component opens the override on its second tap, so the platform is read at the tap.
    // IOS stays set for the rest of the test, which is why the policy address below is the iOS
    // one.
    sq::platform::Device::SetPlatform(sq::platform::DevicePlatform::IOS);
    url->OnPointerClick(tap);
    EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"xdg-open", "https://seaquarry.invalid/more"},
                                                             {"xdg-open", "https://seaquarry.invalid/ios"}}));

    ZUVSettings::settings().ios_policy_url = "https://seaquarry.invalid/policy";
    auto* policy = sq::GameObject::Create("Policy")->AddComponent<OpenPolicyURL>();
    auto* terms = sq::GameObject::Create("Terms")->AddComponent<OpenPolicyURL>();
    terms->openTermsOfUse = true;
    auto* update = sq::GameObject::Create("Update");
    update->AddComponent<UpdateAppButton>();
    // One tick gives the buttons the chance to hide before their state is read.
    Frames(1);
    EXPECT_TRUE(policy->gameObject().activeSelf());
    EXPECT_FALSE(terms->gameObject().activeSelf()) << "no terms address: the button hides";
    EXPECT_FALSE(update->activeSelf());
    opened.clear();
    policy->OnPointerClick(tap);
    EXPECT_EQ(opened,
              (std::vector<std::vector<std::string>>{{"xdg-open", "https://seaquarry.invalid/policy"}}));
}

}  // namespace
}  // namespace ZUV::test

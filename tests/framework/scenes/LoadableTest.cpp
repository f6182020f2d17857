/*
 * Exercises loadables, the units of work that a scene transition runs, at their edges: byte
 * progress text, requests made for finished work or in the initial scene, a null operation, and
 * URL checking. One case drives a real transition through SceneFlowTest, because queued work
 * starts only when a switch reaches its loading step. The other two call the loadable classes
 * directly.
 */
#include "framework/loading/LoadableAsyncOperation.h"
#include "framework/loading/LoadableObject.h"
#include "tests/framework/scenes/SceneFlowTest.h"

namespace ZUV::test {
namespace {

using SceneManagement::LoadableAsyncOperation;
using SceneManagement::LoadableEnumerator;
using SceneManagement::LoadableObject;

TEST(BytesToString, ScalesBothNumbersToTheUnitOfTheTotal) {
    // The unit is chosen from the total alone and both numbers are divided by it, so 512 of 1536
    // reads 0.5/1.5 Kb although 512 alone would fit in bytes. Two decimals are kept at most: 1000
    // / 1024 = 0.9765625 becomes 0.98.
    struct Case {
        double current, total;
        const char* text;
    } cases[] = {
        {0, 0, "0/0 b"},
        {10, 100, "10/100 b"},
        {512, 1536, "0.5/1.5 Kb"},
        {1048576, 2097152, "1/2 Mb"},
        {1000, 3000, "0.98/2.93 Kb"},
        {1.5 * 1073741824.0, 3 * 1073741824.0, "1.5/3 Gb"},
        {1099511627776.0, 2 * 1099511627776.0, "1024/2048 Gb"},  // no unit past Gb
        {100, -1, "100/-1 b"},                                   // an unknown length has no size
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadableObject::BytesToString(c.current, c.total), c.text) << c.current << "/" << c.total;
}

TEST_F(SceneFlowTest, LoadablesAskedToLoadAgainOrOnTheZeroSceneBehaveAsTold) {
    bool ran = false;
    auto work = std::make_shared<LoadableEnumerator>(
        [&]() -> sq::Coroutine {
            ran = true;
            co_return;
        },
        "work");
    work->content_length = -1;
    EXPECT_EQ(work->GetProgressBytesString(), "") << "an unknown length shows no bytes";
    sq::SceneManager::CreateScene("InitScene");
    sq::SceneManager::SetActiveScene(sq::SceneManager::GetSceneByName("InitScene"));
    // With the initial scene active this only queues the work; it runs later, in the switch to
    // "A".
    work->LoadOnZeroScene();
    EXPECT_FALSE(ran) << "in the initial scene the first transition runs it";
    EXPECT_TRUE(SceneLoaderBase::IsResourcesAreWaiting());
    SceneLoaderBase::SwitchToScene("A", 0.05f);
    ASSERT_TRUE(UntilIdle());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(work->isDone());
    // Finished work is refused with an error and is not queued again, which the empty list
    // confirms.
    work->LoadForNextScene();
    EXPECT_TRUE(
        Logged("LoadableObject already loaded, but you try call LoadForNextScene().", sq::LogType::Error));
    EXPECT_TRUE(SceneLoaderBase::loaddable_list().empty());

    int completed = 0;
    auto none = std::make_shared<LoadableAsyncOperation>(nullptr);
    EXPECT_TRUE(none->isDone());
    none->OnComplete([&](sq::AsyncOperation* op) {
        EXPECT_EQ(op, nullptr);
        ++completed;
    });
    EXPECT_EQ(completed, 1) << "without an operation the callback runs at once";
    // An empty callback is rejected even though there is no operation to wait for.
    EXPECT_THROW(none->OnComplete(nullptr), std::invalid_argument);
}

TEST(LoadableUrl, OnlyAbsoluteHttpsAddressesAreValid) {
    // The check looks at the identifier only, so one loadable without a coroutine serves every
    // case.
    LoadableEnumerator l(nullptr, "");
    for (auto [url, ok] :
         std::initializer_list<std::pair<const char*, bool>>{{"https://example.test/texts.json", true},
                                                             {"https://127.0.0.1:8443/a", true},
                                                             {"http://example.test/texts.json", false},
                                                             {"https://", false},
                                                             {"LanguageText/Text", false},
                                                             {"https://exa mple.test/", false}}) {
        l.identifier_ = url;
        EXPECT_EQ(l.IsValidURL(), ok) << url;
    }
}

}  // namespace
}  // namespace ZUV::test

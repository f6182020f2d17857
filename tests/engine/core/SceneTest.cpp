/*
 * Loads, unloads and creates scenes by name and checks which objects, events and active scene
 * result. The provider set in SetUp fills a loaded scene with one object called after it, such as
 * MenuObj for Menu, so a lookup by name tells whether the scene's contents are there. Load and
 * unload requests are carried out in the next frame, so the checks on their results follow a
 * Frames call. The handlers log into events in the order they are called.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/SceneManager.h"

using namespace sq;
using namespace sq::test;
using Strings = std::vector<std::string>;

struct Scenes : EngineTest {
    ScopedConnection loaded, unloaded;
    Strings events;
    void SetUp() override {
        EngineTest::SetUp();
        // The provider accepts every name, so this list is what makes Nowhere an unknown scene.
        SceneManager::SetBuildScenes({"Menu", "Map"});
        SceneManager::SetProvider([](const std::string& name, Scene& scene) {
            // The scene is passed on so that the object lands in the scene being loaded; in an
            // additive load the active scene is another one.
            MakeRecorder(name + "Obj", GameObject::Create(name + "Obj", nullptr, &scene));
            return true;
        });
        loaded = SceneManager::sceneLoaded().Connect(
            [&](Scene* s, LoadSceneMode) { events.push_back("loaded " + s->name()); });
        unloaded = SceneManager::sceneUnloaded().Connect(
            [&](Scene* s) { events.push_back("unloaded " + s->name()); });
    }
    void TearDown() override {
        SceneManager::SetProvider(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(Scenes, SingleLoadReplacesEverythingButPersistentObjects) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");  // happens next frame
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    GameObject* keeper = GameObject::Create("keeper");
    Engine::DontDestroyOnLoad(keeper);
    // A Ref compares equal to nullptr once its object is destroyed, where a raw pointer would
    // dangle.
    Ref<GameObject> menuObj(GameObject::Find("MenuObj"));
    SceneManager::LoadScene("Map");
    Frames(1);
    EXPECT_EQ(menuObj, nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("MapObj"), nullptr);
    EXPECT_EQ(events, (Strings{"unloaded Untitled", "loaded Menu", "unloaded Menu", "loaded Map"}));
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
    SceneManager::LoadScene("Menu");
    Frames(1);
    SceneManager::LoadScene("Map", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    auto op = SceneManager::UnloadSceneAsync("Map");
    ASSERT_TRUE(op);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("MapObj"), nullptr);
    EXPECT_NE(GameObject::Find("MenuObj"), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Map");
    // Set before the first frame runs, or the load could finish before it is held.
    op->allowSceneActivation = false;
    int early = 0, late = 0;
    op->OnCompleted([&](AsyncOperation&) { ++early; });
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("MapObj"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("MapObj"), nullptr);
    op->OnCompleted([&](AsyncOperation&) { ++late; });  // subscribed after the end: called at once
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    auto sink = std::make_shared<CaptureLogSink>();
    Debug::AddSink(sink);
    SceneManager::LoadScene("Nowhere");
    // Gives a wrongly queued load its chance to run, so that the check for Untitled below means
    // something.
    Frames(1);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Debug::RemoveSink(sink);
    EXPECT_TRUE(sink->Contains("Nowhere", LogType::Error));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");
}

TEST_F(Scenes, CreateSceneAndSetActiveRoutesNewObjects) {
    Scene* extra = SceneManager::CreateScene("Extra");
    ASSERT_TRUE(SceneManager::SetActiveScene(extra));
    GameObject* go = GameObject::Create("inExtra");
    EXPECT_EQ(go->scene(), extra);
    // A name already in use is refused.
    EXPECT_EQ(SceneManager::CreateScene("Extra"), nullptr);
}

TEST_F(Scenes, TimeSinceLevelLoadRestartsOnSingleLoad) {
    Frames(30);
    SceneManager::LoadScene("Menu");
    Frames(1);
    // At 1/60 s a frame, 31 frames put time() at about 0.517, while the level clock has at most
    // one frame, 0.0167, on it.
    EXPECT_LT(Time::timeSinceLevelLoad(), 0.02f);
    EXPECT_GT(Time::time(), 0.5f);
}

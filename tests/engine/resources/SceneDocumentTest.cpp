/*
 * Runs scene documents through SceneManager, with Resources installed as the provider of scenes. A
 * test sets the build list, calls LoadScene, ticks the engine once and then inspects the active
 * scene. Probe::Log gives the order in which components woke, and the captured log gives the
 * errors. Good documents, broken ones and the engine's own sample scene are covered.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/resources/SampleSpinner.h"
#include "tests/engine/resources/ResourceTestTypes.h"

namespace sq::test {
namespace {

class SceneDocumentTest : public ResourcesFixture {
protected:
    // The base set-up comes first because it resets the engine; the provider is installed on the
    // clean state.
    void SetUp() override {
        ResourcesFixture::SetUp();
        Resources::InstallSceneProvider();
    }
    void TearDown() override {
        // The provider and the build list are set through static calls, so both are cleared before
        // the base class resets the engine.
        SceneManager::SetProvider(nullptr);
        SceneManager::SetBuildScenes({});
        ResourcesFixture::TearDown();
    }
};

TEST_F(SceneDocumentTest, ASceneDocumentLoadsThroughTheSceneManager) {
    ASSERT_TRUE(Resources::LoadBuildSettings());
    // The fourth entry in the file is the number 7. It is reported and skipped, and the three
    // names before it stay.
    EXPECT_EQ(SceneManager::BuildScenes(), (std::vector<std::string>{"Arena", "NoDocument", "NoObjects"}));
    EXPECT_TRUE(log_->Contains(
        "Resources: BuildSettings.json: field 'scenes[3]': expected a scene name, found 7", LogType::Error))
        << Errors();

    SceneManager::LoadScene("Arena");
    Engine::Tick(1 / 60.f);
    Scene* scene = SceneManager::GetActiveScene();
    ASSERT_EQ(scene->name(), "Arena");
    auto roots = scene->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Ground") << "authored names, no (Clone)";
    EXPECT_EQ(roots[1]->transform().position(), Vector3(0, 1, 0));
    auto* ground = roots[0]->GetComponent<Probe>();
    auto* player = roots[1]->GetComponent<Probe>();
    EXPECT_EQ(ground->peer.Get(), player) << "references between root objects";
    EXPECT_EQ(player->other.Get(), roots[0]);
    // The early component comes first and already counts both objects of its tree. Ground then
    // prints its peer's label although player has yet to wake, so fields and references across
    // roots are filled before the first Awake.
    EXPECT_EQ(Probe::Log(), (std::vector<std::string>{"EarlyAwake objects=2", "Awake ground peer=player",
                                                      "Awake player peer=none"}));

    // Held across the reload to show that the old objects are destroyed and not reused.
    Ref<Probe> before(ground);
    SceneManager::LoadScene("Arena");
    Engine::Tick(1 / 60.f);
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 2) << "a fresh copy of the document";
    // The single error is the one for scenes[3] from the build settings; neither load of Arena may
    // add another.
    EXPECT_EQ(log_->Count(LogType::Error), 1u) << Errors();
}

TEST_F(SceneDocumentTest, AMissingOrMalformedSceneDocumentLoadsEmptyWithAnError) {
    // Sets the list directly, so this test does not depend on the build settings document.
    SceneManager::SetBuildScenes({"NoDocument", "NoObjects"});
    SceneManager::LoadScene("NoDocument");
    Engine::Tick(1 / 60.f);
    EXPECT_TRUE(log_->Contains("Resources: Scenes/NoDocument.json: no such resource", LogType::Error))
        << Errors();
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);

    SceneManager::LoadScene("NoObjects");
    Engine::Tick(1 / 60.f);
    EXPECT_TRUE(log_->Contains("Resources: Scenes/NoObjects.json: field 'objects'", LogType::Error))
        << Errors();
    // Even a document that fails becomes the active scene under its own name.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "NoObjects");
}

TEST_F(SceneDocumentTest, TheEngineSampleSceneLoadsAndTurns) {
    // Leaves the test data for the engine's content folder; the fixture's SetUp sets the root
    // again for the next test.
    Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
    ASSERT_TRUE(Resources::LoadBuildSettings());
    SceneManager::LoadScene("EngineSample");
    Engine::Tick(1 / 60.f);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "EngineSample");
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();
    auto* camera = Engine::FindObjectOfType<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().tag, "MainCamera");

    GameObject* turntable = GameObject::Find("Turntable");
    ASSERT_NE(turntable, nullptr);
    ASSERT_NE(turntable->GetComponent<SampleSpinner>(), nullptr);
    // With the tick after LoadScene this makes 60 updates, and 60 * 1/60 * 45 gives 45 degrees.
    for (int i = 0; i < 59; ++i)
        Engine::Tick(1 / 60.f);
    // It turns from the frame its scene loads: 60 updates of 1/60 s at 45 degrees per second.
    EXPECT_NEAR(Quaternion::Angle(turntable->transform().rotation(), Quaternion::Euler(0, 45, 0)), 0, 0.5f);
    Vector3 crate = turntable->transform().Find("Crate")->position();
    // At 45 degrees, a distance of 2 from the axis gives x = 2 * 0.7071, about 1.414.
    EXPECT_NEAR(crate.x, 2 * std::cos(45 * Mathf::Deg2Rad), 0.02f);
}

}  // namespace
}  // namespace sq::test

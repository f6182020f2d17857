/*
 * Exercises component singletons that come into being on first use, and asset lookups by name and
 * id. The helper components each stand for one case: no template, a template that loads, one that
 * does not, and a copy kept across scene loads. The fixture resets the engine around each test,
 * points resources at the test assets and captures the log, so tests check both the object
 * returned and the errors written.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/core/AssetsManager.h"
#include "game/core/CoroutineController.h"
#include "game/core/GeneralSettings.h"
#include "game/economy/ItemAsset.h"
#include "game/economy/RegisterEconomyTypes.h"

using namespace GeneralPackage;

namespace {

class PlainSingleton : public Singleton<PlainSingleton> {
    SQ_COMPONENT(PlainSingleton, "Tests.Core.PlainSingleton")
};

class PrefabbedSingleton : public Singleton<PrefabbedSingleton> {
    SQ_COMPONENT(PrefabbedSingleton, "Tests.PrefabbedSingleton")
public:
    // The path is relative to the root set in SetUp. The template behind it must set Tag to "from
    // template", which is how the test tells an instance of it from a blank component.
    static constexpr PrefabAttribute kPrefab{"Templates/Prefabbed"};
    std::string Tag;
    void VisitFields(sq::FieldVisitor& v) override { v("Tag", Tag); }
};

class MissingPrefabSingleton : public Singleton<MissingPrefabSingleton> {
    SQ_COMPONENT(MissingPrefabSingleton, "Tests.MissingPrefabSingleton")
public:
    // Must stay a path with no template behind it, since the fallback test needs the load to fail.
    static constexpr PrefabAttribute kPrefab{"Templates/NoSuchTemplate"};
};

class KeptSingleton : public Singleton<KeptSingleton> {
    SQ_COMPONENT(KeptSingleton, "Tests.KeptSingleton")
public:
    bool kept = false;
    // Records whether this copy won. Both copies have run Awake by the time the test reads the
    // flags, before any frame has passed.
    void Awake() override { kept = EnsureOneCopy(true); }
};

struct SingletonFixture : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();
    void SetUp() override {
        sq::Engine::Reset();
        sq::Debug::AddSink(log);
        sq::Resources::SetRoot(SQ_TEST_DATA_DIR "/assets");
        // Templates and assets name their types by string, so the types are touched here before a
        // test loads one.
        PrefabbedSingleton::StaticType();
        Game::RegisterEconomyTypes();
        Game::GeneralSettings::StaticType();
    }
    void TearDown() override {
        sq::Debug::RemoveSink(log);
        sq::Engine::Reset();
        sq::Resources::ClearCache();
    }
};

TEST_F(SingletonFixture, FirstUseCreatesAnObjectNamedAfterTheTypeAndItDiesWithItsScene) {
    CoroutineController* c = CoroutineController::Instance();
    EXPECT_EQ(c->gameObject().name(), "GeneralPackage.Scripts.Controllers.CoroutineController");
    EXPECT_EQ(CoroutineController::Instance(), c);
    EXPECT_TRUE(CoroutineController::IsAwake());
    sq::Engine::DestroyImmediate(&c->gameObject());
    // IsAwake() asks without creating: it stays false after the destruction until Instance() makes
    // a new object.
    EXPECT_FALSE(CoroutineController::IsAwake());
    EXPECT_NE(CoroutineController::Instance(), nullptr);  // made again
}

TEST_F(SingletonFixture, AnObjectNamedAfterTheTypeGetsTheComponent) {
    // The lookup accepts the type name with the "(Clone)" suffix that instantiated objects carry,
    // so no second object is made.
    sq::GameObject* named = sq::GameObject::Create("Tests.Core.PlainSingleton(Clone)");
    EXPECT_EQ(&PlainSingleton::Instance()->gameObject(), named);
}

TEST_F(SingletonFixture, TwoInstancesLogAndThrowWithTheCount) {
    sq::GameObject::Create("a")->AddComponent<PlainSingleton>();
    sq::GameObject::Create("b")->AddComponent<PlainSingleton>();
    // The inner catch checks the text and throws again; without the rethrow EXPECT_THROW would see
    // no exception and fail.
    EXPECT_THROW(
        {
            try {
                PlainSingleton::Instance();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Too many (2) prefab singletons of type: PlainSingleton");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_TRUE(log->Contains("Singleton: there are 2 of PlainSingleton", sq::LogType::Error));
}

TEST_F(SingletonFixture, PrefabAttributeInstantiatesTheTemplateOrFallsBackWithALogLine) {
    EXPECT_EQ(PrefabbedSingleton::Instance()->Tag, "from template");
    MissingPrefabSingleton* m = MissingPrefabSingleton::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "Tests.MissingPrefabSingleton");
    EXPECT_TRUE(log->Contains("could not instantiate prefab even though prefab attribute was set: ",
                              sq::LogType::Error));
}

TEST_F(SingletonFixture, EnsureOneCopyDestroysTheNewerCopyAndKeepsTheFirstAcrossLoads) {
    auto* first = sq::GameObject::Create("first")->AddComponent<KeptSingleton>();
    auto* second = sq::GameObject::Create("second")->AddComponent<KeptSingleton>();
    EXPECT_TRUE(first->kept);
    EXPECT_FALSE(second->kept);
    // The Ref is taken while the copy still exists, because it reads as null after the
    // destruction, when the raw pointer may no longer be used.
    sq::Ref<KeptSingleton> secondRef(second);
    sq::Engine::Tick(1 / 60.f);
    EXPECT_EQ(secondRef, nullptr);
    EXPECT_EQ(first->gameObject().scene(), sq::SceneManager::PersistentScene());
}

TEST_F(SingletonFixture, AssetDatabasesLoadByNameAndItemLookupTakesTheFirstById) {
    ASSERT_NE(Game::AssetsManager::GeneralSettings(), nullptr);
    EXPECT_FLOAT_EQ(Game::AssetsManager::GeneralSettings()->DivingAirTankData.StartMaxCapacity, 12);
    EXPECT_FLOAT_EQ(Game::AssetsManager::GeneralSettings()->DivingAirTankData.TimeFillingToMax,
                    5);  // default kept
    EXPECT_FLOAT_EQ(Game::AssetsManager::GeneralSettings()->StartSlowAirConsumption, 0.3f);
    Game::ItemAsset* money = nullptr;
    ASSERT_TRUE(Game::AssetsManager::TryGetItemAsset("Money", money));
    // The id "Money" finds an asset named A_Money, so the match is on the Id field and not on the
    // asset name.
    EXPECT_EQ(*sq::Resources::NameOf(money), "ItemAssets/A_Money");
    Game::ItemAsset* none = nullptr;
    EXPECT_FALSE(Game::AssetsManager::TryGetItemAsset("Gold", none));
    EXPECT_EQ(none, nullptr);
    // Exactly one error also shows that the successful lookups above logged none.
    EXPECT_EQ(log->Count(sq::LogType::Error), 1u);
    EXPECT_TRUE(log->Contains("itemAsset is null for itemId = Gold", sq::LogType::Error));
}

}  // namespace

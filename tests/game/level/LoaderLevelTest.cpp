/*
 * Tests how a loader picks the current level from saved states and a level database, and how that
 * database looks levels up by id. A loader test prepares the states, then constructs the loader,
 * and the choice can be read back from the states as soon as the constructor returns. After that
 * the container and the island are requested and checked through the scene and the captured log.
 * The lookup test needs no scene: it fills a database in code and brings its own log sink.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/level/LevelContainer.h"
#include "game/level/LevelDB.h"
#include "game/level/LoaderLevel.h"
#include "tests/game/level/LevelTestSupport.h"

namespace sq::test {
namespace {

using SaveManagerPackage::LevelStates;

class LoaderLevelTest : public LevelTest {
protected:
    Game::LevelDB* Db() {
        // The gtest ASSERT macros need a void function, so a failed load is reported with EXPECT
        // and the null pointer still goes back to the test.
        Game::LevelDB* db = Resources::Load<Game::LevelDB>("LevelDB");
        EXPECT_NE(db, nullptr) << Errors();
        return db;
    }
    // The loader writes its choice into this object, so the tests read the id and the records back
    // from here. As a fixture member it outlives the loader, which is local to the test body.
    LevelStates states_;
};

TEST_F(LoaderLevelTest, FirstLaunchTakesTheFirstLevelPurchasedAndBuildsItAtTheOrigin) {
    Game::LoaderLevel loader(Db(), states_);
    ASSERT_NE(loader.CurrentLevelState(), nullptr);
    EXPECT_EQ(states_.CurrentLevelStateId, "Level1");
    // Compares addresses: the loader hands out the record held by the states, not a copy, so a
    // change made through it lands in what gets saved.
    EXPECT_EQ(loader.CurrentLevelState(), states_.States.Find("Level1"));
    EXPECT_TRUE(loader.CurrentLevelState()->IsPurchased);
    // Picking a level adds a record for that level alone, not for the rest of the database.
    EXPECT_EQ(states_.States.size(), 1u);

    Game::LevelContainer* container = nullptr;
    ASSERT_TRUE(loader.TryGetLevelContainer(container)) << Errors();
    ASSERT_NE(container, nullptr);
    // The suffix shows that the scene holds an instance of the prefab and not the loaded prefab
    // itself.
    EXPECT_EQ(container->gameObject().name(), "Area1(Clone)");
    EXPECT_EQ(container->transform().position(), Vector3::zero()) << "the authored offset is not kept";

    // Returns nothing, so the island has to be looked up in the scene by the name of its instance.
    loader.CreateIsland();
    GameObject* island = GameObject::Find("Island1(Clone)");
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->transform().position(), Vector3::zero());
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();
}

TEST_F(LoaderLevelTest, StoredLevelWithoutRecordIsCreatedUnpurchasedAndLoads) {
    // An id is stored but no record for it, so the loader has to create the record itself.
    states_.CurrentLevelStateId = "Level2";
    Game::LoaderLevel loader(Db(), states_);
    ASSERT_NE(loader.CurrentLevelState(), nullptr);
    EXPECT_EQ(loader.CurrentLevelState()->Id, "Level2");
    // The purchase is granted to the first level as the starting level. A record created for a
    // stored id does not get it.
    EXPECT_FALSE(loader.CurrentLevelState()->IsPurchased);
    EXPECT_EQ(states_.CurrentLevelStateId, "Level2");

    Game::LevelContainer* container = nullptr;
    ASSERT_TRUE(loader.TryGetLevelContainer(container)) << Errors();
    EXPECT_EQ(container->gameObject().name(), "Area2(Clone)");

    // Level2 has no island.
    loader.CreateIsland();
    EXPECT_TRUE(log_->Contains("IslandPrefab is null for levelDataId = Level2", LogType::Error)) << Errors();
}

TEST_F(LoaderLevelTest, StoredRecordKeepsItsPurchasedFlagAndFloors) {
    bool isNew = false;
    SaveManagerPackage::LevelState& stored = states_.GetLevelStateOrCreateNew("Level2", isNew);
    stored.OpenFloorIndices = {2};
    states_.CurrentLevelStateId = "Level2";
    Game::LoaderLevel loader(Db(), states_);
    // The same address proves that the existing record was used and not replaced by a new one,
    // which would have lost the open floors.
    EXPECT_EQ(loader.CurrentLevelState(), &stored);
    EXPECT_FALSE(stored.IsPurchased);
    EXPECT_EQ(stored.OpenFloorIndices, (std::vector<int32_t>{2}));
}

// A save naming a level this build does not ship used to leave the scene empty for good.
TEST_F(LoaderLevelTest, UnknownStoredLevelFallsBackToTheFirstLevelWithAnError) {
    bool isNew = false;
    // The floors give the stale record some content, so it is a real piece of progress that the
    // fallback must leave in place.
    states_.GetLevelStateOrCreateNew("Removed", isNew).OpenFloorIndices = {1};
    states_.CurrentLevelStateId = "Removed";
    Game::LoaderLevel loader(Db(), states_);
    EXPECT_TRUE(
        log_->Contains("LoaderLevel: saved current level id Removed is not in LevelDB; falling back to "
                       "the first level Level1",
                       LogType::Error))
        << Errors();
    ASSERT_NE(loader.CurrentLevelState(), nullptr);
    EXPECT_EQ(loader.CurrentLevelState()->Id, "Level1");
    EXPECT_TRUE(loader.CurrentLevelState()->IsPurchased);
    EXPECT_EQ(states_.CurrentLevelStateId, "Level1") << "the save heals, so the next start loads at once";
    ASSERT_NE(states_.States.Find("Removed"), nullptr) << "the stale record is kept, not thrown away";

    Game::LevelContainer* container = nullptr;
    // The constructor has already logged the fallback error. Clearing it makes the count below
    // cover the container step alone.
    log_->Clear();
    EXPECT_TRUE(loader.TryGetLevelContainer(container));
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();
}

TEST_F(LoaderLevelTest, EmptyOrMissingDatabaseStopsEveryStepWithItsLine) {
    Game::LevelDB empty;
    // The cast is needed because a braced list must have a single element type, and a bare nullptr
    // has a type of its own.
    for (Game::LevelDB* db : {&empty, static_cast<Game::LevelDB*>(nullptr)}) {
        SCOPED_TRACE(db ? "empty" : "none");
        log_->Clear();
        // Fresh states for both passes, so the second cannot pick up an id left by the first.
        LevelStates states;
        Game::LoaderLevel loader(db, states);
        EXPECT_TRUE(log_->Contains("LoaderLevel: LevelDB is Empty", LogType::Error)) << Errors();
        EXPECT_EQ(loader.CurrentLevelState(), nullptr);
        EXPECT_FALSE(states.CurrentLevelStateId.has_value());

        Game::LevelContainer* container = nullptr;
        EXPECT_FALSE(loader.TryGetLevelContainer(container));
        EXPECT_EQ(container, nullptr);
        loader.CreateIsland();
        // The container request and the island request log this line once each, which makes two.
        // The constructor's message has a different text and is not counted by the exact
        // comparison.
        size_t nullLines = 0;
        for (const LogEntry& e : log_->Entries())
            nullLines += e.message == "LoaderLevel: CurrentLevelState is null";
        EXPECT_EQ(nullLines, 2u) << Errors();
    }
}

TEST_F(LoaderLevelTest, TemplateWithoutContainerIsReportedAndStaysInTheScene) {
    states_.CurrentLevelStateId = "Level3";
    Game::LoaderLevel loader(Db(), states_);
    Game::LevelContainer* container = nullptr;
    EXPECT_FALSE(loader.TryGetLevelContainer(container));
    EXPECT_EQ(container, nullptr);
    EXPECT_TRUE(log_->Contains("LoaderLevel: prefab NoContainer(Clone) not contains component LevelContainer",
                               LogType::Error))
        << Errors();
    // The component is looked for after the prefab has been instantiated, so a failure returns no
    // container but leaves the clone in the scene.
    EXPECT_NE(GameObject::Find("NoContainer(Clone)"), nullptr);
}

TEST(LevelDBTest, LookupsTakeTheFirstLevelWithTheId) {
    auto log = std::make_shared<CaptureLogSink>();
    Debug::AddSink(log);
    Game::LevelDB db;
    for (const char* id : {"A", "B", "A", "C"})
        db.Levels.emplace_back().Id = id;
    db.Levels[2].Cost.Count = 7;  // the shadowed duplicate

    struct Case {
        const char* id;
        bool found;
        // An unknown id gives 0, which is also the index of the first level, so the index alone
        // cannot tell the two apart.
        int index;
        const char* next;  // nullptr: no next level
    };
    // The ids are A, B, A, C. A resolves to index 0, so its next level is B; B at 1 is followed by
    // the second A at 2. Since A resolves to its first entry, stepping on from that second A by id
    // leads back to B and does not reach C.
    const Case cases[] = {
        {"A", true, 0, "B"},
        {"B", true, 1, "A"},
        {"C", true, 3, nullptr},  // the last level has no next
        {"Z", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        log->Clear();
        Game::LevelData* data = nullptr;
        EXPECT_EQ(db.TryGetLevelData(c.id, data), c.found);
        EXPECT_EQ(data != nullptr, c.found);
        EXPECT_EQ(log->Contains(std::string("LevelDB: not contains level with id ") + c.id, LogType::Error),
                  !c.found);
        EXPECT_EQ(db.GetCurrentLevelIndex(c.id), c.index);

        // Drops the error that the first lookup logs for Z, so the count at the end of the pass
        // belongs to the next-level lookup.
        log->Clear();
        Game::LevelData* next = nullptr;
        EXPECT_EQ(db.TryGetNextLevelData(c.id, next), c.next != nullptr);
        if (c.next) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->Id, c.next);
        }
        EXPECT_EQ(log->Count(LogType::Error), 0u) << "the next-level lookup never logs";
    }
    Game::LevelData* a = nullptr;
    ASSERT_TRUE(db.TryGetLevelData("A", a));
    // Both entries share the id, so the address is what shows that index 0 won over the duplicate
    // at index 2.
    EXPECT_EQ(a, &db.Levels[0]);
    Debug::RemoveSink(log);
}

}  // namespace
}  // namespace sq::test

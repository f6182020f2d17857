/*
 * Checks how a destroyed mining object comes back once its wait has passed, both within one
 * running scene and after the game is closed and reopened. The tests break objects with
 * TakeDamage, move the fixture's `now` and run frames before looking for the return. Relaunch()
 * saves, builds the scene anew and runs one frame itself, so objects are looked up again by name
 * afterwards.
 */
#include "engine/physics/Rigidbody.h"
#include "game/mining/RespawnMiningLogic.h"
#include "tests/game/mining/MiningTestSupport.h"

namespace sq::test {
namespace {

using RespawnMining = MiningScene;

TEST_F(RespawnMining, TheWaitRunsOnWhileTheGameIsClosed) {
    OpenScene();
    Game::TestMiningObject* rock = Mining("Rock");  // respawns 60 s after its death
    ASSERT_TRUE(rock->GetRespawnMiningLogic()->IsRegistered());
    rock->TakeDamage(5);
    // The death time is in seconds: the clock override hands out now * 1000, yet the stored value
    // equals kStart itself.
    EXPECT_EQ(rock->State()->DieTime, kStart);
    EXPECT_FALSE(rock->gameObject().activeSelf());

    now = kStart + 30;
    Relaunch();
    rock = Mining("Rock");
    Frames(5);
    EXPECT_FALSE(rock->gameObject().activeSelf()) << "dead at load, 30 s to go";
    EXPECT_EQ(rock->State()->DieTime, kStart) << "the saved death time is kept, not restarted";
    EXPECT_FALSE(rock->CanMining());

    // 59 s and 60 s bracket the wait of 60 s: one second short the rock is still gone, and at
    // exactly 60 s it is back.
    now = kStart + 59;
    Frames(1);
    EXPECT_FALSE(rock->gameObject().activeSelf());
    now = kStart + 60;
    Frames(1);
    ASSERT_TRUE(rock->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(rock->CurrentHp(), 5);
    EXPECT_EQ(rock->State()->DieTime, 0);
    EXPECT_TRUE(rock->State()->WasDie) << "never cleared";
    EXPECT_TRUE(rock->CanMining());
    for (const char* name : {"RockA", "RockB", "RockC"}) {
        Game::PartDestructableObject* piece = Piece(name);
        EXPECT_FALSE(piece->IsAlwaysLaunch()) << name;
        EXPECT_TRUE(piece->gameObject().activeSelf()) << name;
        // One frame after the return the pieces are still under half size; the 0.6 s below lets
        // the growth finish at exactly one.
        EXPECT_LT(piece->transform().localScale().x, 0.5f) << name << " grows back from nothing";
    }
    Seconds(0.6f);
    EXPECT_EQ(Piece("RockA")->transform().localScale(), Vector3::one());
}

TEST_F(RespawnMining, ALongDeadObjectReturnsOnTheFirstFrameAndOneWithoutRespawnNever) {
    OpenScene();
    Mining("Rock")->TakeDamage(5);
    Mining("Stone")->TakeDamage(5);  // no respawn
    EXPECT_EQ(Mining("Stone")->State()->DieTime, 0) << "no respawn pending";

    // The product is 31,536,000 and is computed as int, which holds about 68 such years before it
    // would overflow.
    now = kStart + 365 * 24 * 3600;
    Relaunch();
    EXPECT_TRUE(Mining("Rock")->gameObject().activeSelf());
    EXPECT_FALSE(Mining("Stone")->gameObject().activeSelf());
    Frames(10);
    EXPECT_FALSE(Mining("Stone")->gameObject().activeSelf());
    EXPECT_FALSE(Mining("Stone")->CanMining());
}

// The crystal respawns 1 s after death; a thrown piece hides 2 s after launch and an item piece
// flies 3 s. Both used to fire on the respawned object and take its pieces away again.
TEST_F(RespawnMining, RespawnCancelsPendingHidesAndFlightsOfPieces) {
    OpenScene();
    Game::TestMiningObject* crystal = Mining("Crystal");
    crystal->TakeDamage(1);
    Frames(2);
    // The wall clock jumps a whole second while game time moves by a few frames, so the respawn
    // falls due with the 2 s hides and 3 s flights still pending.
    now = kStart + 1;
    Frames(1);
    ASSERT_TRUE(crystal->gameObject().activeSelf());
    EXPECT_EQ(Items(), 8) << "the item pieces cut short by the respawn are paid then";

    // 3.5 s outlasts both the 2 s and the 3 s timers, so one left over from the first death would
    // have fired by now.
    Seconds(3.5f);
    for (const char* name : {"ShardA", "ShardB", "ShardC"}) {
        Game::PartDestructableObject* piece = Piece(name);
        EXPECT_TRUE(Active(piece)) << name;
        EXPECT_FALSE(piece->IsAlwaysLaunch()) << name;
        EXPECT_EQ(piece->transform().parent(), &crystal->transform()) << name;
        EXPECT_TRUE(piece->GetComponent<Rigidbody>()->isKinematic()) << name;
    }
    EXPECT_EQ(Items(), 8) << "nothing is paid twice";

    // And the respawned object breaks again in full.
    crystal->TakeDamage(1);
    // `now` stands still here, so the crystal stays dead and the item pieces finish their 3 s
    // flights: 8 + 8 = 16.
    Seconds(3.1f);
    EXPECT_EQ(Items(), 16);
}

}  // namespace
}  // namespace sq::test

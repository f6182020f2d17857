/*
 * Tests objects that are mined by hits: what a hit pays, how pieces break off on the way to zero
 * hit points, and what a saved game restores. A test opens the scene, fetches an object by name
 * and damages it, then follows the item balance, the recorded flights and the pieces. Some items
 * are paid at the hit and others when a piece arrives at the diver, so several checks first let
 * game time pass. Restoring goes through the saved damage, from which the hit points and the
 * missing pieces are worked out again.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/mining/DestructionMiningObjectLogic.h"
#include "game/mining/Guid.h"
#include "tests/game/mining/MiningTestSupport.h"

namespace sq::test {
namespace {

using MiningObject = MiningScene;

// A piece that has broken off and was thrown: detached, dynamic, no longer blocking, flying look.
void ExpectThrown(Game::PartDestructableObject* piece) {
    // Ends just this helper on a null piece; the calling test goes on.
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsAlwaysLaunch()) << piece->gameObject().name();
    EXPECT_EQ(piece->transform().parent(), nullptr) << piece->gameObject().name();
    // A kinematic body ignores forces, so a piece must be switched to dynamic for the explosion to
    // move it.
    EXPECT_FALSE(piece->GetComponent<Rigidbody>()->isKinematic()) << piece->gameObject().name();
    EXPECT_TRUE(piece->GetComponent<Collider>()->isTrigger()) << piece->gameObject().name();
}

// The opposite state: the piece is still a visible child of its object and its body is kinematic,
// so physics does not pull it off.
void ExpectAttached(Game::PartDestructableObject* piece, Game::TestMiningObject* owner) {
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->IsAlwaysLaunch()) << piece->gameObject().name();
    EXPECT_EQ(piece->transform().parent(), &owner->transform()) << piece->gameObject().name();
    EXPECT_TRUE(piece->gameObject().activeSelf()) << piece->gameObject().name();
    EXPECT_TRUE(piece->GetComponent<Rigidbody>()->isKinematic()) << piece->gameObject().name();
}

TEST_F(MiningObject, PaysItsRateAndCarriesTheFractionOverASequenceOfHits) {
    OpenScene();
    Game::TestMiningObject* rock = Mining("Rock");  // 5 hit points, 2 items per point
    int ended = 0;
    // The connection is declared after the counter it refers to, so it is cut first when the test
    // ends.
    ScopedConnection end = rock->OnEndMining().Connect([&](Game::IMining& m) {
        EXPECT_EQ(&m, rock);
        ++ended;
    });
    // At 2 items a point the first hit earns 1.3 x 2 = 2.6, which pays 2 and carries 0.6. The
    // second earns 2.6 + 0.6 = 3.2, paying 3 and carrying 0.2. The third has 2.4 points left to
    // take, so 4.8 + 0.2 = 5 is paid with nothing carried. The fourth meets a dead object and pays
    // nothing.
    struct Hit {
        float damage;
        double paid;
        // The fraction of an item still owed after the hit.
        float carry;
        // The running total of damage, which stops at the maximum of 5 hit points.
        float damageReceived;
    };
    // The last hit overshoots and counts only the 2.4 points left.
    const Hit hits[] = {{1.3f, 2, 0.6f, 1.3f}, {1.3f, 3, 0.2f, 2.6f}, {10, 5, 0, 5}, {1, 0, 0, 5}};
    double total = 0;
    for (const Hit& hit : hits) {
        SCOPED_TRACE(testing::Message() << "hit " << hit.damage << " after " << total << " items");
        const double before = Items();
        const size_t flightsBefore = flights.size();
        rock->TakeDamage(hit.damage);
        EXPECT_EQ(Items() - before, hit.paid);
        EXPECT_NEAR(rock->CurrentItems(), hit.carry, 1e-4f);
        EXPECT_FLOAT_EQ(rock->State()->DamageReceived, hit.damageReceived);
        // A paying hit starts one flight that carries its whole quantity, not one flight per item.
        ASSERT_EQ(flights.size() - flightsBefore, hit.paid > 0 ? 1u : 0u);
        if (hit.paid > 0) {
            const Flight& f = flights.back();
            EXPECT_EQ(f.quantity, hit.paid);
            EXPECT_EQ(f.prefab, Resources::Load<Template>("Flights/Nugget")) << "the item kind's template";
            EXPECT_EQ(f.start, rock->transform().position());
            EXPECT_EQ(f.collector, diver->DummyPickUpItem());
        }
        total += hit.paid;
    }
    EXPECT_EQ(total, 10) << "a whole life pays hit points x rate";
    // The fourth hit lands after death and must not raise the end signal again.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(rock->gameObject().activeSelf());
    EXPECT_TRUE(rock->State()->WasDie);
    EXPECT_FALSE(rock->CanMining());
}

TEST_F(MiningObject, AHitFliesItsOwnTemplateFromItsSpawnPointAndPulses) {
    OpenScene();
    Game::TestMiningObject* stone = Mining("Stone");
    stone->TakeDamage(1);
    ASSERT_EQ(flights.size(), 1u);
    // Unlike the rock, which falls back to its item kind's template and its own position, the
    // stone has a template and a spawn point of its own.
    EXPECT_EQ(flights[0].prefab, Resources::Load<Template>("Flights/Pebble"));
    EXPECT_EQ(flights[0].start, Vector3(20, 1, 0));
    // Long enough to be in the middle of the pulse. The check after another second expects the
    // exact original scale, so no rounding residue may remain.
    Seconds(0.25f);
    EXPECT_GT(stone->transform().localScale().x, 1.1f) << "the scale pulse runs";
    Seconds(1);
    EXPECT_EQ(stone->transform().localScale(), Vector3::one());
}

// Six hits of 0.9 on 5 hit points at 2 items a point: the float carry sums to 0.99999994 before
// the last payout and used to lose the tenth item.
TEST_F(MiningObject, AWholeLifeOfSmallHitsPaysEveryItem) {
    OpenScene();
    Game::TestMiningObject* stone = Mining("Stone");
    int hits = 0;
    // The limit of 10 keeps the loop finite should the object fail to die.
    while (stone->CanMining() && hits < 10) {
        stone->TakeDamage(0.9f);
        ++hits;
    }
    // Five hits take 4.5 points and the sixth takes the remaining 0.5, so the payout has to come
    // to 5 x 2 = 10 items.
    EXPECT_EQ(hits, 6);
    EXPECT_EQ(Items(), 10);
}

TEST_F(MiningObject, PiecesBreakOffAtTheirThresholdsAndAreThrownThenHidden) {
    OpenScene();
    Game::TestMiningObject* rock = Mining("Rock");  // 5 hit points, three pieces
    Game::PartDestructableObject* pieces[] = {Piece("RockA"), Piece("RockB"), Piece("RockC")};
    for (Game::PartDestructableObject* p : pieces)
        ExpectAttached(p, rock);

    // The damage adds up to 1, 2, 2.5, 4 and 5. Times 3 / 5 that is 0.6, 1.2, 1.5, 2.4 and 3,
    // which truncates to 0, 1, 1, 2 and 3 broken pieces.
    struct Step {
        float damage;
        int broken;  // (5 - current) * 3 / 5, truncated
    };
    for (Step step : {Step{1, 0}, Step{1, 1}, Step{0.5f, 1}, Step{1.5f, 2}, Step{1, 3}}) {
        rock->TakeDamage(step.damage);
        SCOPED_TRACE(testing::Message() << "at " << rock->CurrentHp() << " hit points");
        for (int i = 0; i < 3; ++i) {
            // Pieces break off in their fixed order, so a count of 2 means RockA and RockB.
            // Checking all three after each hit also shows that a thrown piece stays thrown.
            if (i < step.broken) {
                ExpectThrown(pieces[i]);
            } else {
                ExpectAttached(pieces[i], rock);
            }
        }
    }
    // Gives physics a few frames to act before the velocities are read.
    Frames(3);
    // RockA sat on the +x side of the explosion centre, RockB on the -x side.
    EXPECT_GT(pieces[0]->GetComponent<Rigidbody>()->velocity().x, 0);
    EXPECT_LT(pieces[1]->GetComponent<Rigidbody>()->velocity().x, 0);
    EXPECT_TRUE(pieces[0]->gameObject().activeSelf()) << "a thrown piece stays in sight for its lifetime";
    // Long enough for the lifetime of the last piece as well, which was thrown by the final hit.
    Seconds(2.1f);
    for (Game::PartDestructableObject* p : pieces)
        EXPECT_FALSE(p->gameObject().activeSelf());
}

// 0.7 hit points over three pieces: (0.7 - 0) * (3 / 0.7) is 2.9999998 in single precision,
// which used to keep the last piece (and its item) on the dead object.
TEST_F(MiningObject, DeathLaunchesAndPaysEveryPiece) {
    // Checks the count by itself first, with 0 hit points left of 0.7 and three pieces.
    EXPECT_EQ(Game::DestructionMiningObjectLogic::BrokenPartsCount(0, 0.7f, 3), 3);
    OpenScene();
    Game::TestMiningObject* crystal = Mining("Crystal");
    // One hit exceeds the 0.7 hit points, so the three pieces are launched together with the
    // object's death.
    crystal->TakeDamage(1);
    EXPECT_FALSE(crystal->gameObject().activeSelf());
    for (const char* name : {"ShardA", "ShardB", "ShardC"}) {
        Game::PartDestructableObject* piece = Piece(name);
        EXPECT_TRUE(piece->IsAlwaysLaunch()) << name;
        EXPECT_TRUE(Active(piece)) << name << " flies on after its object has gone";
    }
    EXPECT_EQ(Items(), 0) << "item pieces pay when they arrive";
    Seconds(3.1f);
    EXPECT_EQ(Items(), 8) << "both item pieces (4 each) arrived";
    // Two of the three shards carry items, and each pays its 4 in a flight of its own.
    EXPECT_EQ(iconFlights, (std::vector<int>{4, 4}));
    EXPECT_FALSE(Active(Piece("ShardA")));
    EXPECT_FALSE(Active(Piece("ShardC")));
    // An item piece flies to the diver's pick-up point and is hidden there, so its last position
    // shows that it arrived.
    EXPECT_LT((Piece("ShardC")->transform().position() - diver->DummyPickUpItem()->position()).magnitude(),
              1e-3f);
}

TEST_F(MiningObject, SavedDamageShowsOnlyTheRemainingPiecesAfterARestart) {
    OpenScene();
    // 2 of 5 hit points over three pieces gives 1.2, so one piece has broken off before the
    // restart.
    Mining("Rock")->TakeDamage(2);
    Relaunch();
    // The restart builds the scene anew, so the object and its pieces are fetched again instead of
    // reusing earlier pointers.
    Game::TestMiningObject* rock = Mining("Rock");
    EXPECT_FLOAT_EQ(rock->CurrentHp(), 3);
    Game::PartDestructableObject* first = Piece("RockA");
    EXPECT_TRUE(first->IsAlwaysLaunch());
    // A piece lost before the restart counts as launched but is hidden at once. It keeps its
    // parent, whereas a piece thrown during play is detached.
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &rock->transform()) << "hidden in place, not thrown again";
    ExpectAttached(Piece("RockB"), rock);

    rock->TakeDamage(2);  // 4 of 5: the second piece goes, the first is not launched again
    ExpectThrown(Piece("RockB"));
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &rock->transform());
}

TEST_F(MiningObject, ObjectsWithoutGuidOrLevelStateStayInert) {
    OpenScene();
    Game::TestMiningObject* loose = Mining("Loose");
    EXPECT_TRUE(log_->Contains("TestMiningObject Loose _guid is null", LogType::Error));
    // Without an id the object has no state to record damage in, so the hit pays nothing and does
    // not remove it.
    loose->TakeDamage(3);
    EXPECT_FALSE(loose->CanMining());
    EXPECT_EQ(Items(), 0);
    EXPECT_TRUE(loose->gameObject().activeSelf());

    // Outside a gameplay scene there is no level to keep its damage: silently unattached.
    Engine::Reset();
    // Clears the error about the missing id, so the count at the end covers the second object
    // alone.
    log_->Clear();
    GameObject* go = GameObject::Create("Astray");
    // The id is set before the mining component is added, which leaves the missing level as the
    // one reason for staying unattached.
    go->AddComponent<Game::Guid>()->Id = Game::Guid::NewId();
    auto* astray = go->AddComponent<Game::TestMiningObject>();
    EXPECT_FALSE(astray->IsAttached());
    EXPECT_EQ(Engine::FindObjectOfType<Game::GameController>(), nullptr) << "no controller is conjured";
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();
}

TEST_F(MiningObject, HitPointGroupSharesItsMaximumEqually) {
    OpenScene();
    for (const char* name : {"Wall0", "Wall1", "Wall2"}) {
        Game::TestMiningObject* wall = Mining(name);
        EXPECT_FLOAT_EQ(wall->MaxHp(), 10) << name;
        EXPECT_TRUE(wall->CanMining()) << name;
    }
    EXPECT_EQ(log_->Count(LogType::Warning), 0u) << "each wall is initialised once: " << Errors();
}

}  // namespace
}  // namespace sq::test

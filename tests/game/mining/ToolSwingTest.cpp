/*
 * Runs whole tool swings in the gameplay scene and checks what they hit, how long the pause
 * between them lasts and which tool is visible. A test equips an instrument, puts the diver beside
 * an object and runs frames; the swing then starts without further input, and its damage is read
 * back from the object's state. AlwaysAttackMiningObject() serves as the sign that a swing is
 * under way, and the waiting helpers poll it. Equipping and positioning must come before waiting
 * for a swing, because both an instrument and an object in reach are needed.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/mining/IMining.h"
#include "game/mining/InstrumentForMining.h"
#include "game/mining/MiningObjectChecker.h"
#include "tests/game/mining/MiningTestSupport.h"

namespace sq::test {
namespace {

// A mineable object whose mineability the test switches.
class Dummy : public Component, public Game::IMining {
    SQ_COMPONENT(Dummy, "Tests.Mining.Dummy")
public:
    // A plain flag: switching it raises no event, so the checker gets no notice of the change.
    bool mineable = false;
    bool CanMining() const override { return mineable; }
    Vector3 WorldPosition() const override { return transform().position(); }
    void ShowHitEffect(Transform*) override {}
    void TakeDamage(float) override {}
    Event<IMining&>& OnEndMining() override { return _onEndMining; }

private:
    Event<IMining&> _onEndMining;
};

struct ToolSwing : MiningScene {
    void SetUp() override {
        MiningScene::SetUp();
        OpenScene();
        const Game::PlayerToolControllerData& data = tools->Data();
        hand = data.DefaultToolHandler.View();
        pickaxe = data.PickaxeMiningToolHandler.View();
        drill = data.DrillMiningToolHandler.View();
        checker = data.CheckerMiningObject.Get();
        // Tests use these pointers without checking them; a fatal failure in SetUp makes gtest
        // skip the test body.
        ASSERT_TRUE(hand && pickaxe && drill && checker);
    }
    // As the upgrade handler does: the instrument of the current level, with its damage.
    void Equip(const Game::ToolHandler& instrument, float damage = -1) {
        tools->SetMiningTool(&instrument);
        // A negative value keeps the damage the instrument already has, while 0 would be set as a
        // real damage.
        if (damage >= 0) instrument.SetNewDamage(damage);
    }
    // The diver 1 unit beside `at`: the object is in reach and under the blade.
    void SwimTo(Vector3 at) {
        diver->transform().SetPosition(at + Vector3(1, 0, 0));
        // The frame gives the scene a chance to notice the new position before a test asks for the
        // nearest object.
        Frames(1);
    }
    // Runs frames until a swing starts (true) or `seconds` pass.
    bool UntilSwingStarts(float seconds) {
        // The flag is read before each frame, so a swing already under way counts as started and
        // costs no frame; the read after the loop covers the last frame.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (tools->AlwaysAttackMiningObject()) return true;
            Frames(1);
        }
        return tools->AlwaysAttackMiningObject();
    }
    // Runs frames until the swing under way ends.
    void UntilSwingEnds() {
        // The cap of 120 frames turns a swing that never ends into a failure instead of a hang.
        for (int i = 0; i < 120 && tools->AlwaysAttackMiningObject(); ++i)
            Frames(1);
        ASSERT_FALSE(tools->AlwaysAttackMiningObject()) << "the swing never ended";
    }
    // The damage adds up over swings, so tests that swing more than once expect a running total or
    // compare with an earlier reading.
    float Damage(const char* name) { return Mining(name)->State()->DamageReceived; }

    GameObject* hand = nullptr;
    GameObject* pickaxe = nullptr;
    GameObject* drill = nullptr;
    Game::MiningObjectChecker* checker = nullptr;
};

TEST_F(ToolSwing, EachSwingHitsAnObjectOnceEvenIfTheBladeTouchesItAgain) {
    // Room for two hits a swing, so only the once-per-object rule keeps the second touch out.
    static_cast<Game::InstrumentForMining*>(tools->Data().PickaxeMiningToolHandler.Tool())->_maxMineCount = 2;
    Equip(tools->Data().PickaxeMiningToolHandler);  // damage 2
    SwimTo(Mining("Rock")->transform().position());
    ASSERT_EQ(tools->NearestMiningObject(), Mining("Rock"));
    ASSERT_TRUE(UntilSwingStarts(1));
    EXPECT_TRUE(pickaxe->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    // 0.3 s lies between "StartAttack" at 0.2 s and "EndAttack" at 0.5 s, so the blade is live and
    // has already hit once.
    Seconds(0.3f);  // past "StartAttack"
    EXPECT_FLOAT_EQ(Damage("Rock"), 2);
    ParticleSystem* sparks = Named<ParticleSystem>("Sparks");
    EXPECT_TRUE(sparks->isPlaying()) << "the hit effect plays";
    EXPECT_EQ(sparks->transform().position(), diver->transform().position() + Vector3(0, 0, 0.5f))
        << "at the pickaxe's hit point";
    // The blade leaves and touches the rock again within the same swing.
    Collider* blade =
        tools->Data().PickaxeMiningToolHandler.Tool()->gameObject().GetComponentInChildren<SphereCollider>();
    // Switching the collider off for a frame and on again makes a fresh contact without moving the
    // diver or the rock.
    blade->SetEnabled(false);
    Frames(1);
    blade->SetEnabled(true);
    Frames(2);
    EXPECT_FLOAT_EQ(Damage("Rock"), 2);
    UntilSwingEnds();
    EXPECT_FALSE(blade->enabled()) << "the blade is safe between swings";

    // The limit is longer than in the first wait because a pause of about 0.5 s has to pass
    // between swings. The once-per-object rule lasts for one swing, so this one hits again: 2 + 2
    // = 4.
    ASSERT_TRUE(UntilSwingStarts(1.5f));
    UntilSwingEnds();
    EXPECT_FLOAT_EQ(Damage("Rock"), 4);
}

TEST_F(ToolSwing, ASwingHitsAtMostMaxMineCountObjects) {
    for (int maxCount : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "_maxMineCount " << maxCount);
        auto* pickaxeTool =
            static_cast<Game::InstrumentForMining*>(tools->Data().PickaxeMiningToolHandler.Tool());
        pickaxeTool->_maxMineCount = maxCount;
        Equip(tools->Data().PickaxeMiningToolHandler, 1);
        // Two objects under the blade at once, the rock the first to touch it.
        Mining("Stone")->transform().SetPosition({1.6f, 0, 0});
        // Damage from the first round stays on the objects, so each round measures the difference.
        // The rock takes 1 per round, 2 of its 5 hit points in all, and survives both.
        const float rockBefore = Damage("Rock");
        const float stoneBefore = Damage("Stone");
        diver->transform().SetPosition({0.8f, 0, 0});
        ASSERT_TRUE(UntilSwingStarts(1.5f));
        UntilSwingEnds();
        EXPECT_FLOAT_EQ(Damage("Rock") - rockBefore, 1);
        // With a limit of 1 the rock uses up the swing and the stone gets 0; with a limit of 2
        // both get 1.
        EXPECT_FLOAT_EQ(Damage("Stone") - stoneBefore, maxCount == 2 ? 1 : 0);
    }
}

TEST_F(ToolSwing, NoNewSwingStartsUntilThePauseAfterTheLastHasPassed) {
    Equip(tools->Data().PickaxeMiningToolHandler);
    SwimTo(Mining("Rock")->transform().position());
    ASSERT_TRUE(UntilSwingStarts(1));
    UntilSwingEnds();
    int idleFrames = 0;
    // Counting starts right after the swing ended, so idleFrames * kDt is the pause itself. The
    // limit of 120 keeps the loop finite if no swing follows.
    while (!tools->AlwaysAttackMiningObject() && idleFrames < 120) {
        Frames(1);
        ++idleFrames;
    }
    const float pause = idleFrames * kDt;
    EXPECT_GT(pause, 0.5f);
    // Swings start on whole frames, so the measured pause may exceed 0.5 s by a little; three
    // frames are allowed.
    EXPECT_LT(pause, 0.5f + 3 * kDt);
}

TEST_F(ToolSwing, NothingIsSwungWithoutAnInstrumentOrWhileSinking) {
    struct Case {
        const char* name;
        bool equip;
        bool sinking;
    };
    for (Case c : {Case{"no instrument", false, false}, Case{"sinking", true, true}}) {
        SCOPED_TRACE(c.name);
        // Clears the instrument first, so the case without one does not depend on what was
        // equipped before.
        tools->SetMiningTool(nullptr);
        if (c.equip) Equip(tools->Data().PickaxeMiningToolHandler);
        if (c.sinking) diver->StartSinking();
        SwimTo(Mining("Rock")->transform().position());
        // The rock is in reach in both cases, so a missing swing cannot be put down to a missing
        // target.
        EXPECT_TRUE(tools->IsMiningObjectNear());
        EXPECT_FALSE(UntilSwingStarts(2));
        EXPECT_FLOAT_EQ(Damage("Rock"), 0);
        EXPECT_FALSE(pickaxe->activeSelf());
        // Sinking blocks the swing but not the reading: the equipped pickaxe still reports its 2,
        // and no instrument reports 0.
        EXPECT_EQ(tools->GetDamage(), c.equip ? 2 : 0);
    }
    // The pickaxe is still equipped from the last case, so the swing that now starts shows that
    // sinking alone held it back.
    diver->Respawn();  // back in the water: tools may be used again
    SwimTo(Mining("Rock")->transform().position());
    ASSERT_TRUE(UntilSwingStarts(1));
}

TEST_F(ToolSwing, TheInstrumentAndDamageAreThoseSetAtContact) {
    Equip(tools->Data().PickaxeMiningToolHandler, 3);  // a bought damage level
    EXPECT_EQ(tools->GetDamage(), 3);
    SwimTo(Mining("Rock")->transform().position());
    ASSERT_TRUE(UntilSwingStarts(1));
    UntilSwingEnds();
    EXPECT_FLOAT_EQ(Damage("Rock"), 3);

    // The rock took 3 of its 5 hit points from the pickaxe, so the drill's 5 covers the remaining
    // 2 and kills it in one swing.
    Equip(tools->Data().DrillMiningToolHandler);  // damage 5; the rock has 2 left
    ASSERT_TRUE(UntilSwingStarts(1.5f));
    EXPECT_TRUE(drill->activeSelf());
    EXPECT_FALSE(pickaxe->activeSelf());
    UntilSwingEnds();
    EXPECT_FALSE(Mining("Rock")->gameObject().activeSelf());
}

TEST_F(ToolSwing, AnObjectThatDiesLeavesReachAndTheHandComesBack) {
    Equip(tools->Data().DrillMiningToolHandler);  // one swing kills the rock
    SwimTo(Mining("Rock")->transform().position());
    ASSERT_TRUE(UntilSwingStarts(1));
    // Past the hit at 0.2 s but before the swing is over, so the rock is dead while the drill is
    // still being swung.
    Seconds(0.3f);
    EXPECT_FALSE(Mining("Rock")->gameObject().activeSelf());
    EXPECT_EQ(tools->NearestMiningObject(), nullptr) << "left the list at its death";
    EXPECT_TRUE(drill->activeSelf()) << "the instrument stays in hand until the swing ends";
    UntilSwingEnds();
    Seconds(0.6f);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(drill->activeSelf());
}

TEST_F(ToolSwing, AnObjectThatEnteredUnmineableIsListedOnlyAfterItEntersAgain) {
    GameObject* go = GameObject::Create("Dummy");
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Dummy* dummy = go->AddComponent<Dummy>();
    // Nothing else may be in reach at this depth, since the checks below expect no nearest object
    // until the dummy is listed.
    go->transform().SetPosition({0, -60, 0});
    diver->transform().SetPosition({1, -60, 0});
    Frames(2);
    EXPECT_EQ(checker->NearestMiningObject(), nullptr);
    dummy->mineable = true;
    Frames(2);
    EXPECT_EQ(checker->NearestMiningObject(), nullptr) << "not listed while it stays";
    // Mineability counts at the moment of entering, so the dummy has to leave reach and come back
    // with the flag already set.
    go->transform().SetPosition({10, -60, 0});
    Frames(2);
    go->transform().SetPosition({0, -60, 0});
    Frames(2);
    EXPECT_EQ(checker->NearestMiningObject(), dummy);
}

}  // namespace
}  // namespace sq::test

// Contact events: which changes report begin or end at the next step, and which report nothing.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"

using namespace sq;
using namespace sq::test;

namespace {

// The zone spans x = -1 to 1 and the diver's radius is 0.5, so at x = 5 its nearest point is at
// 4.5, far from touching.
constexpr Vector3 kInside{0, 0, 0}, kOutside{5, 0, 0};

// A trigger zone (2 x 2 x 2, resting on y = 0 around the origin) and a diver with a controller.
struct Stage {
    GameObject* zone = nullptr;
    GameObject* diver = nullptr;
    // Third object of a case, null until prepare or act sets it.
    GameObject* other = nullptr;
    Collider& zoneCollider() const { return *zone->GetComponent<Collider>(); }
    CharacterController& controller() const { return *diver->GetComponent<CharacterController>(); }
};

// The zone is created before the diver. In the expected lists the collider created first hears
// first, so a change of this order would swap the entries of kBegin and kEnd.
Stage MakeStage(Vector3 diverAt) {
    Stage s;
    s.zone = MakeObject("zone", {0, 1, 0});
    AddBox(s.zone, {2, 2, 2}, true);
    s.zone->AddComponent<ContactLog>();
    s.diver = MakeObject("diver", diverAt);
    AddController(s.diver);
    s.diver->AddComponent<ContactLog>();
    return s;
}

// A loose piece moved by its transform (kinematic body) with a sphere collider.
GameObject* MakePiece(Vector3 at, bool trigger) {
    GameObject* p = MakeObject("piece", at);
    p->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // A solid piece is reported with the zone, while a trigger piece is not: two triggers do not
    // report each other.
    AddSphere(p, 0.5f, trigger);
    p->AddComponent<ContactLog>();
    return p;
}

// A static solid 1 x 1 x 1 box that logs contacts.
GameObject* MakeRock(Vector3 at) {
    GameObject* rock = MakeObject("rock", at);
    // No rigidbody is added. Neither a rock nor the zone has one, and StaticSolidInZone expects no
    // report from such a pair.
    AddBox(rock, {1, 1, 1});
    rock->AddComponent<ContactLog>();
    return rock;
}

// The blade of a tool: a small box trigger on a body moved by its transform.
GameObject* MakeBlade(Vector3 at) {
    GameObject* b = MakeObject("blade", at);
    b->AddComponent<Rigidbody>()->SetIsKinematic(true);
    AddBox(b, {0.5f, 0.5f, 0.5f}, true);
    b->AddComponent<ContactLog>();
    return b;
}

// A solid 2 x 2 x 2 box turned 45 degrees about y at (20, 1, 0): a diamond reaching x = 21.41.
void MakeTurnedRock(Stage& s) {
    // Half the diagonal of a 2 x 2 square is 1.414, hence the corner at x = 21.41. A blade at 21.6
    // starts at 21.35 and touches it. A blade at (21, 1, 1) has its nearest corner 0.75 from the
    // rock's centre in both x and z; 0.75 + 0.75 = 1.5 lies beyond the face, where the sum is
    // 1.414, although the axis-aligned bounds overlap.
    GameObject* rock = MakeObject("rock", {20, 1, 0});
    rock->transform().SetEulerAngles({0, 45, 0});
    AddBox(rock, {2, 2, 2});
    rock->AddComponent<ContactLog>();
    s.other = MakeBlade({30, 1, 0});
}

using Action = std::function<void(Stage&)>;
// One row of the rule table. prepare may be null; act is called without a check and must be set.
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ContactCase {
    const char* name;
    Vector3 diverAt;
    Action prepare;  // before the settling step
    Action act;      // between the settling step and the step under test
    Strings expected;
};

// Placed before kCases, which copies both lists while the file's globals are initialised in order
// of definition.
const Strings kBegin{"zone+diver", "diver+zone"};
// Expected only when the diver moves out. Disabling, deactivating or destroying one side ends the
// contact without an event.
const Strings kEnd{"zone-diver", "diver-zone"};

// clang-format off
const ContactCase kCases[] = {
    {"MovingIn", kOutside, nullptr, [](Stage& s) { s.diver->transform().SetPosition(kInside); }, kBegin},
    {"MovingOut", kInside, nullptr, [](Stage& s) { s.diver->transform().SetPosition(kOutside); }, kEnd},
    {"MovingWithin", kInside, nullptr, [](Stage& s) { s.diver->transform().SetPosition({0.4f, 0, 0}); }, {}},
    {"ZoneEnabledOverDiver", kInside, [](Stage& s) { s.zoneCollider().SetEnabled(false); },
     [](Stage& s) { s.zoneCollider().SetEnabled(true); }, kBegin},
    {"ZoneActivatedOverDiver", kInside, [](Stage& s) { s.zone->SetActive(false); },
     [](Stage& s) { s.zone->SetActive(true); }, kBegin},
    {"DiverSwitchedOnInside", kInside, [](Stage& s) { s.controller().SetEnabled(false); },
     [](Stage& s) { s.controller().SetEnabled(true); }, kBegin},
    {"ZoneDeactivated", kInside, nullptr, [](Stage& s) { s.zone->SetActive(false); }, {}},
    {"ZoneColliderDisabled", kInside, nullptr, [](Stage& s) { s.zoneCollider().SetEnabled(false); }, {}},
    {"DiverSwitchedOff", kInside, nullptr, [](Stage& s) { s.controller().SetEnabled(false); }, {}},
    {"DiverDeactivated", kInside, nullptr, [](Stage& s) { s.diver->SetActive(false); }, {}},
    {"ZoneDestroyed", kInside, nullptr, [](Stage& s) { Engine::Destroy(s.zone); }, {}},
    {"DiverDestroyedAtOnce", kInside, nullptr, [](Stage& s) { Engine::DestroyImmediate(s.diver); }, {}},
    {"ReactivatedWhileOverlapping", kInside, nullptr,
     [](Stage& s) { s.zone->SetActive(false); PhysicsTest::Frames(1); s.zone->SetActive(true); }, kBegin},
    {"ToggledWithinOneFrame", kInside, nullptr,
     [](Stage& s) { s.controller().SetEnabled(false); s.controller().SetEnabled(true); }, kBegin},
    {"BodyEntersZone", kOutside, [](Stage& s) { s.other = MakePiece({5, 5, 0}, false); },
     [](Stage& s) { s.other->transform().SetPosition({0, 1, 0}); }, {"zone+piece", "piece+zone"}},
    {"TriggerBodyMeetsZone", kOutside, [](Stage& s) { s.other = MakePiece({5, 5, 0}, true); },
     [](Stage& s) { s.other->transform().SetPosition({0, 1, 0}); }, {}},
    {"StaticSolidInZone", kOutside, nullptr, [](Stage& s) { s.other = MakeRock({0, 1, 0}); }, {}},
    {"TriggerOnDiverMeetsSolid", {10, 0, 0},
     [](Stage& s) {
         // The sphere reaches from the diver at x = 10 to 11.5. The rock moved to 11.5 starts at x
         // = 11, so it meets the sphere but not the diver's own capsule, which ends at 10.5.
         GameObject* reach = MakeObject("reach", {10, 1, 0}, &s.diver->transform());
         AddSphere(reach, 1.5f, true);
         reach->AddComponent<ContactLog>();
         s.other = MakeRock({20, 1, 0});
     },
     [](Stage& s) { s.other->transform().SetPosition({11.5f, 1, 0}); }, {"reach+rock", "rock+reach"}},
    {"BladeTouchesTurnedRockCorner", kOutside, MakeTurnedRock,
     [](Stage& s) { s.other->transform().SetPosition({21.6f, 1, 0}); }, {"rock+blade", "blade+rock"}},
    {"BladeBesideTurnedRockFace", kOutside, MakeTurnedRock,
     [](Stage& s) { s.other->transform().SetPosition({21, 1, 1}); }, {}},
    {"IgnoredLayers", kOutside, [](Stage& s) { s.diver->layer = 8; Physics::IgnoreLayerCollision(8, 0); },
     [](Stage& s) { s.diver->transform().SetPosition(kInside); }, {}},
};
// clang-format on

struct Contact : PhysicsTest, ::testing::WithParamInterface<ContactCase> {};

TEST_P(Contact, ReportsAtTheNextStepOnlyWhatTheRulesSay) {
    const ContactCase& c = GetParam();
    Stage s = MakeStage(c.diverAt);
    if (c.prepare) c.prepare(s);
    // Lets the world settle: a diver starting inside the zone gets its begin here, and the list is
    // cleared so that only the effects of act remain.
    Frames(1);
    Contacts().clear();
    c.act(s);
    EXPECT_TRUE(Contacts().empty()) << "reported before the step";
    Frames(1);
    EXPECT_EQ(Contacts(), c.expected);
    // The list is not cleared in between, so equality means two further steps added nothing.
    Frames(2);
    EXPECT_EQ(Contacts(), c.expected) << "reported more than once";
}

INSTANTIATE_TEST_SUITE_P(Rules, Contact, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContactCase>& info) { return info.param.name; });

struct ContactDelivery : PhysicsTest {};

TEST_F(ContactDelivery, ListenerDestroyingTheMoverStopsEveryEventAboutIt) {
    Stage s = MakeStage(kOutside);
    for (const char* name : {"zone2", "zone3"}) {
        GameObject* z = MakeObject(name, {0, 1, 0});
        AddBox(z, {2, 2, 2}, true);
        z->AddComponent<ContactLog>();
    }
    // The diver is destroyed while events of this step are still being delivered. Left out as a
    // result are the second listener on the zone, the diver's own log and the pairs with zone2 and
    // zone3.
    s.zone->GetComponent<ContactLog>()->onEnter = [](ContactLog&, Collider& other) {
        Engine::DestroyImmediate(&other.gameObject());
    };
    s.zone->AddComponent<ContactLog>();  // must not hear about the diver once it is gone
    Frames(1);
    s.diver->transform().SetPosition(kInside);
    Frames(1);
    EXPECT_EQ(Contacts(), (Strings{"zone+diver"}));
    Frames(1);
    EXPECT_EQ(Contacts(), (Strings{"zone+diver"}));
}

TEST_F(ContactDelivery, ListenerDeactivatingAnotherZoneDropsItsBeginUntilItIsBack) {
    Stage s = MakeStage(kOutside);
    GameObject* second = MakeObject("second", {0, 1, 0});
    AddBox(second, {2, 2, 2}, true);
    second->AddComponent<ContactLog>();
    // Fires in the first pair, before the diver and second are reported, so that later pair is
    // dropped. The two still overlap, and once second is active again the begin comes in the next
    // step, with the diver first because it was created before second.
    s.zone->GetComponent<ContactLog>()->onEnter = [second](ContactLog&, Collider&) {
        second->SetActive(false);
    };
    Frames(1);
    s.diver->transform().SetPosition(kInside);
    Frames(1);
    EXPECT_EQ(Contacts(), kBegin);
    second->SetActive(true);
    Frames(1);
    EXPECT_EQ(Contacts(), (Strings{"zone+diver", "diver+zone", "diver+second", "second+diver"}));
}

TEST_F(ContactDelivery, ThrowingListenerIsLoggedAndTheOthersStillHear) {
    auto log = std::make_shared<CaptureLogSink>();
    Debug::AddSink(log);
    Stage s = MakeStage(kOutside);
    // ContactLog writes its journal entry before it calls onEnter, so the throwing listener still
    // appears; the second zone+diver comes from the log added below.
    s.zone->GetComponent<ContactLog>()->onEnter = [](ContactLog&, Collider&) {
        throw std::runtime_error("boom");
    };
    s.zone->AddComponent<ContactLog>();
    Frames(1);
    s.diver->transform().SetPosition(kInside);
    Frames(1);
    Debug::RemoveSink(log);
    EXPECT_EQ(Contacts(), (Strings{"zone+diver", "zone+diver", "diver+zone"}));
    EXPECT_TRUE(log->Contains("OnTriggerEnter of ContactLog on 'zone' threw: boom", LogType::Exception));
}

TEST_F(ContactDelivery, DisabledComponentsHearContactsToo) {
    Stage s = MakeStage(kOutside);
    s.zone->GetComponent<ContactLog>()->SetEnabled(false);
    Frames(1);
    s.diver->transform().SetPosition(kInside);
    Frames(1);
    EXPECT_EQ(Contacts(), kBegin);
}

}  // namespace

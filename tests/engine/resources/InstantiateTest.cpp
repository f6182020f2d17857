/*
 * Checks how a template document or a live object becomes a tree of game objects: its fields,
 * references, placement, Awake order and the messages for a faulty document. The tests load
 * templates through Resources, instantiate them and compare the tree with what the template holds.
 * Awake calls write to one shared list, Probe::Log(), whose order shows when each ran, so it is
 * cleared wherever earlier entries would mix in. Engine messages are read from the fixture's log_,
 * and Errors() adds them to failure texts.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/engine/resources/ResourceTestTypes.h"

namespace sq::test {
namespace {

// Instantiates a template from its Awake, as a controller building a level does.
class Spawner : public Component {
    SQ_COMPONENT(Spawner, "Tests.Resources.Spawner")
public:
    // The two entries bracket the nested call, so whatever the lid's own Awake logs must land
    // between them if Instantiate() finishes its work before it returns.
    void Awake() override {
        Probe::Log().push_back("Spawner awake");
        spawned = Resources::Instantiate(Resources::Load<Template>("Templates/Lid"));
        Probe::Log().push_back("Spawner done");
    }
    GameObject* spawned = nullptr;
};

class InstantiateTest : public ResourcesFixture {
protected:
    // A template that fails to load is reported here with the logged errors, and the caller gets
    // null.
    const Template* Crate() {
        const Template* t = Resources::Load<Template>("Templates/Crate");
        EXPECT_NE(t, nullptr) << Errors();
        return t;
    }
    // Takes a path with slashes relative to go, such as "Lid/Hidden", and finds inactive objects
    // too. Null when there is no such child.
    static GameObject* Child(GameObject* go, const char* path) {
        Transform* t = go->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(InstantiateTest, EachInstanceIsAFreshTreeWithItsOwnReferences) {
    const Template* crate = Crate();
    GameObject* a = Resources::Instantiate(crate);
    GameObject* b = Resources::Instantiate(crate);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();

    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(a->tag, "Loot");
    EXPECT_EQ(a->layer, 3);
    EXPECT_EQ(a->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(a->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(Quaternion::Angle(a->transform().localRotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-3);
    ASSERT_EQ(a->transform().childCount(), 2);
    GameObject* early = Child(a, "Early");
    GameObject* lid = Child(a, "Lid");
    GameObject* hidden = Child(a, "Lid/Hidden");
    // The checks below use these pointers, so a missing child has to end the test here.
    ASSERT_TRUE(early && lid && hidden);
    EXPECT_EQ(lid->transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_FALSE(hidden->activeSelf());

    auto* rootProbe = a->GetComponent<Probe>();
    auto* lidProbe = lid->GetComponent<Probe>();
    ASSERT_TRUE(rootProbe && lidProbe);
    EXPECT_EQ(rootProbe->label, "root");
    EXPECT_FLOAT_EQ(rootProbe->value, 1.5f);
    EXPECT_EQ(rootProbe->peer.Get(), lidProbe) << "a reference to a later object of the document";
    EXPECT_EQ(lidProbe->peer.Get(), rootProbe);
    EXPECT_EQ(rootProbe->other.Get(), lid);
    EXPECT_EQ(rootProbe->anchor.Get(), &early->transform()) << "an object id for a Transform field";
    // Items and templates are shared resources: the instance points at the same object that Load()
    // returns, not at a copy of its own.
    EXPECT_EQ(rootProbe->item.Get(), Resources::Load<TestItem>("Items/Coin"));
    EXPECT_EQ(rootProbe->prefab.Get(), Resources::Load<Template>("Templates/Lid"));

    EXPECT_EQ(b->GetComponent<Probe>()->peer.Get(), Child(b, "Lid")->GetComponent<Probe>());
    // With the first instance gone, the second must still reach its own lid, which shows that it
    // borrowed nothing from the first.
    Engine::DestroyImmediate(a);
    EXPECT_EQ(b->GetComponent<Probe>()->other.Get(), Child(b, "Lid"));
}

TEST_F(InstantiateTest, AwakeRunsOnceTheWholeTreeIsBuiltAndReadInExecutionOrder) {
    const Template* crate = Crate();
    GameObject* a = Resources::Instantiate(crate);
    ASSERT_NE(a, nullptr);
    // EarlyProbe (order -1) first, seeing all four objects; the probes see each other's fields.
    EXPECT_EQ(Probe::Log(), (std::vector<std::string>{"EarlyAwake objects=4", "Awake root peer=lid",
                                                      "Awake lid peer=root"}));
    Probe::Log().clear();
    // The hidden object already counted among the four above, but its Awake waits until it first
    // becomes active.
    Child(a, "Lid/Hidden")->SetActive(true);
    EXPECT_EQ(Probe::Log(), (std::vector<std::string>{"Awake hidden peer=none"}));
}

TEST_F(InstantiateTest, AnInstantiationInsideAwakeCompletesBeforeItReturns) {
    GameObject* host = GameObject::Create("Host");
    // AddComponent() runs Awake at once, so the whole exchange is in the log by the next line.
    auto* spawner = host->AddComponent<Spawner>();
    EXPECT_EQ(Probe::Log(),
              (std::vector<std::string>{"Spawner awake", "Awake spare lid peer=none", "Spawner done"}));
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->name(), "Lid(Clone)") << "a template without a name takes the resource's";
}

TEST_F(InstantiateTest, PlacementParentAndTypedResults) {
    const Template* crate = Crate();
    // The given position and rotation replace the template's own (1, 2, 3) and its 90 degree turn
    // instead of adding to them.
    GameObject* placed = Resources::Instantiate(crate, Vector3(5, 6, 7), Quaternion::Euler(0, 0, 45));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().position(), Vector3(5, 6, 7));
    EXPECT_NEAR(Quaternion::Angle(placed->transform().rotation(), Quaternion::Euler(0, 0, 45)), 0, 1e-3);

    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // With only a parent given, the template's position counts as local: (10, 0, 0) + (1, 2, 3) =
    // (11, 2, 3). The typed form returns the component found on the new root.
    auto* probe = Resources::Instantiate<Probe>(crate, &holder->transform());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->transform().parent(), &holder->transform());
    EXPECT_EQ(probe->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(probe->transform().position(), Vector3(11, 2, 3));

    int before = holder->transform().childCount();
    // The tree is built before the component is looked up, so a null result does not mean that
    // nothing was created.
    EXPECT_EQ(Resources::Instantiate<EarlyProbe>(crate, &holder->transform()), nullptr) << "not on the root";
    EXPECT_EQ(holder->transform().childCount(), before + 1) << "the instance stays";

    // The cast picks the template overload; a bare nullptr would fit the live-object one as well.
    EXPECT_EQ(Resources::Instantiate(static_cast<const Template*>(nullptr)), nullptr);
    EXPECT_TRUE(log_->Contains("Resources::Instantiate: the template is none", LogType::Error)) << Errors();
}

TEST_F(InstantiateTest, ABrokenTemplateReportsEachFaultAndBuildsTheRest) {
    GameObject* root = nullptr;
    // root is declared outside because the macro runs its statement in a block of its own.
    EXPECT_NO_THROW(root = Resources::Instantiate(Resources::Load<Template>("Templates/BrokenCrate")));
    ASSERT_NE(root, nullptr);
    const std::string file = "Resources: Templates/BrokenCrate.json: ";
    // Each message gives the object's path, the component's index and the field, so an author can
    // find the fault in the document. One load reports all of them, not just the first.
    for (const std::string& expected : {
             file + "Broken: components[0]: unknown $type 'NoSuchComponent'",
             file + "Broken: components[1] (Probe): field 'label': expected a string, found a number",
             file + "Broken: components[1] (Probe): field 'peer': $ref 99 names no object or component of "
                    "this document",
             file + "Broken: components[1] (Probe): field 'item': the reference names 'Kid', which is not of "
                    "the type",
             file + "Broken/Kid: components[0] (Probe): field 'id': the local id 1 is used twice",
             file + "Broken: an object entry must be a JSON object, found a string",
         })
        EXPECT_TRUE(log_->Contains(expected, LogType::Error)) << expected << "\n" << Errors();
    EXPECT_TRUE(log_->Contains(file + "Broken/Kid: unknown member 'colour'", LogType::Warning));

    std::vector<Probe*> probes;
    root->GetComponents(probes);
    // The entry of unknown type is left out and the Probe after it is still added. Its good field
    // is read, while the faulty reference stays null.
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_FLOAT_EQ(probes[0]->value, 2);
    EXPECT_EQ(probes[0]->peer, nullptr);
    // The string in place of an object creates nothing, so the kid is the only child. It survives
    // its repeated id, and the valid reference to it still resolves.
    ASSERT_EQ(root->transform().childCount(), 1);
    GameObject* kid = &root->transform().GetChild(0)->gameObject();
    EXPECT_EQ(probes[0]->other.Get(), kid);
    EXPECT_EQ(kid->GetComponent<Probe>()->label, "kid");
}

TEST_F(InstantiateTest, ACopyOfALiveObjectPointsIntoItselfAndKeepsOutsideReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* a = Resources::Instantiate(Crate(), Vector3(3, 0, 0), Quaternion::identity());
    ASSERT_NE(a, nullptr);
    auto* rootProbe = a->GetComponent<Probe>();
    // These values differ from the template's, so the copy can only have got them from the live
    // object.
    rootProbe->value = 7;
    rootProbe->label = "changed";
    rootProbe->SetEnabled(false);
    auto* lidProbe = Child(a, "Lid")->GetComponent<Probe>();
    lidProbe->other = outside;
    Probe::Log().clear();

    GameObject* copy = Resources::Instantiate(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(log_->Count(LogType::Error), 0u) << Errors();
    // The suffix is added to the live object's name, which already carries one from its own
    // instantiation.
    EXPECT_EQ(copy->name(), "Crate(Clone)(Clone)");
    EXPECT_EQ(copy->transform().position(), Vector3(3, 0, 0));
    auto* copyProbe = copy->GetComponent<Probe>();
    auto* copyLid = Child(copy, "Lid")->GetComponent<Probe>();
    ASSERT_TRUE(copyProbe && copyLid && Child(copy, "Lid/Hidden"));
    EXPECT_EQ(copyProbe->label, "changed");
    EXPECT_FLOAT_EQ(copyProbe->value, 7);
    EXPECT_FALSE(copyProbe->enabled());
    EXPECT_EQ(copyProbe->peer.Get(), copyLid);
    EXPECT_EQ(copyLid->peer.Get(), copyProbe);
    EXPECT_EQ(copyProbe->anchor.Get(), &Child(copy, "Early")->transform());
    EXPECT_EQ(copyProbe->item.Get(), rootProbe->item.Get());
    EXPECT_EQ(copyLid->other.Get(), outside);
    // The copied root probe is disabled, yet its Awake runs, and by then it sees the copied label
    // and peer.
    EXPECT_EQ(Probe::Log(), (std::vector<std::string>{"EarlyAwake objects=4", "Awake changed peer=lid",
                                                      "Awake lid peer=changed"}));

    // Copying a component copies its object; the result is the copy's component.
    GameObject* holder = GameObject::Create("Holder");
    Probe* lidCopy = Resources::Instantiate(lidProbe, &holder->transform());
    ASSERT_NE(lidCopy, nullptr);
    EXPECT_NE(lidCopy, lidProbe);
    EXPECT_EQ(lidCopy->gameObject().name(), "Lid(Clone)");
    EXPECT_EQ(lidCopy->transform().parent(), &holder->transform());
    // The lid's peer sits on the crate's root, which is not part of this copy, so it still points
    // to the original. In the copy of the whole crate above, the same field was redirected to the
    // new root.
    EXPECT_EQ(lidCopy->peer.Get(), rootProbe) << "outside the copied subtree: unchanged";
}

}  // namespace
}  // namespace sq::test

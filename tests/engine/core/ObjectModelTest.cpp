/*
 * Exercises what objects, components and events promise to code that holds on to them: references
 * turn null when their target dies, lookups answer by class or interface and pass over dying
 * objects, and transforms keep order and pose through changes. Tests that touch the engine run in
 * the EngineTest fixture, which resets it around each one; the Events tests use Event alone.
 * Destruction is tried in three ways because the timing differs: Destroy marks at once and removes
 * at the next flush, DestroyImmediate removes on the spot, and Quit tears down what is left.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Event.h"

using namespace sq;
using namespace sq::test;

struct ObjectModel : EngineTest {};

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
// IGreeter is the second base, so its pointer differs from the component's and a lookup by
// interface has to adjust it.
class Greeter : public Component, public IGreeter {
    SQ_COMPONENT(Greeter, "Tests.Greeter")
public:
    int Greet() override { return 42; }
};
// Adds nothing but a type of its own, so the test can tell lookups that accept subclasses from
// counts of the exact type.
class LoudGreeter : public Greeter {
    SQ_COMPONENT(LoudGreeter, "Tests.LoudGreeter")
};

TEST_F(ObjectModel, RefsGoStaleWhenTheObjectDiesAndSlotsAreNotConfused) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    Ref<Transform> rt(&a->transform());
    Engine::DestroyImmediate(a);
    EXPECT_EQ(ra, nullptr);
    EXPECT_EQ(rt, nullptr);
    GameObject* b = GameObject::Create("b");  // likely reuses the slot
    // Even if b took over the slot, the old reference must not resolve to it.
    EXPECT_EQ(ra.Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(b)->name(), "b");
}

TEST_F(ObjectModel, InterfaceRefsAndLookupsByClassAndInterface) {
    GameObject* go = GameObject::Create("g");
    go->AddComponent<LoudGreeter>();
    IGreeter* g = go->GetComponent<IGreeter>();
    ASSERT_NE(g, nullptr);
    Ref<IGreeter> ref(go->GetComponent<Greeter>(), g);
    EXPECT_EQ(ref->Greet(), 42);
    EXPECT_NE(go->GetComponent<Greeter>(), nullptr);  // a subclass answers for its base
    EXPECT_EQ(Engine::CountComponentsOfExactType<Greeter>(), 0);
    EXPECT_EQ(Engine::CountComponentsOfExactType<LoudGreeter>(), 1);
    EXPECT_EQ(Engine::FindObjectOfType<IGreeter>(), g);
    Engine::DestroyImmediate(go);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(ObjectModel, TypeRegistryKnowsFullAndShortNamesAndOrder) {
    // Makes sure the type is registered, so the lookup by name does not depend on an earlier test
    // having used it.
    EarlyRecorder::StaticType();
    const TypeInfo* t = TypeRegistry::Find("Tests.EarlyRecorder");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->executionOrder, -1);
    EXPECT_EQ(TypeRegistry::Find("EarlyRecorder"), t);
    EXPECT_EQ(TypeRegistry::Find("Nope"), nullptr);
}

TEST_F(ObjectModel, FindByNameSkipsInactiveObjects) {
    GameObject::Create("x")->SetActive(false);
    EXPECT_EQ(GameObject::Find("x"), nullptr);
    GameObject* y = GameObject::Create("x");
    EXPECT_EQ(GameObject::Find("x"), y);
}

TEST_F(ObjectModel, TransformComposesWorldPoseAndKeepsItOnReparent) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("c", &p->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 12, 1e-4);  // +z rotated by yaw 90 is +x, scaled by 2
    EXPECT_NEAR(w.z, 0, 1e-4);
    Vector3 f = c->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
    // With true the world pose is kept, so the parent's scale moves into the child, whose local
    // scale becomes 2.
    c->transform().SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-4);
    EXPECT_NEAR(c->transform().InverseTransformPoint(w).x, 0, 1e-4);
}

// Reads its siblings while it is being destroyed, after others left the same parent.
class SiblingWitness : public Component {
    SQ_COMPONENT(SiblingWitness, "Tests.SiblingWitness")
public:
    // Static because the component is gone by the time the test reads the result.
    static inline std::string seen;
    void OnDestroy() override {
        seen.clear();
        const Transform& parent = *transform().parent();
        for (int i = 0; i < parent.childCount(); ++i)
            seen += parent.GetChild(i)->gameObject().name();
    }
};

TEST_F(ObjectModel, ChildrenLeaveByTheirPlaceAndTheOrderLeftIsTheOrderAfterReordering) {
    Transform& p = GameObject::Create("p")->transform();
    std::vector<Transform*> c;
    for (const char* n : {"a", "b", "c", "d", "e", "f"})
        c.push_back(&GameObject::Create(n, &p)->transform());
    // Writes each child's name followed by the index it reports, so a stored index that falls out
    // of step with the list shows up in the string.
    auto order = [&] {
        std::string s;
        for (Transform* t : p.children())
            s += t->gameObject().name() + std::to_string(t->GetSiblingIndex());
        return s;
    };
    // f goes to the front, giving fabcde, then a to the end, giving fbcdea. The vector c keeps
    // creation order, so c[5] stays f whatever its place.
    c[5]->SetSiblingIndex(0);
    c[0]->SetAsLastSibling();
    ASSERT_EQ(order(), "f0b1c2d3e4a5");
    c[5]->gameObject().AddComponent<SiblingWitness>();
    // The middle, the last and the first go in one flush.
    for (int i : {2, 0, 5})
        Engine::Destroy(&c[size_t(i)]->gameObject());
    Frames(1);
    // f is destroyed last, so c and a have already left the list, while f itself is still in it.
    EXPECT_EQ(SiblingWitness::seen, "fbde") << "a hook during the flush sees no gaps";
    EXPECT_EQ(p.childCount(), 3);
    EXPECT_EQ(order(), "b0d1e2");
    // b leaves, so d and e remain and g joins at index 2; destroying d then moves e to 0 and g to
    // 1.
    c[1]->SetParent(nullptr);
    Transform& g = GameObject::Create("g", &p)->transform();
    EXPECT_EQ(g.GetSiblingIndex(), 2);
    EXPECT_EQ(p.GetChild(2), &g);
    Engine::DestroyImmediate(&c[3]->gameObject());
    EXPECT_EQ(order(), "e0g1");
    c[4]->SetAsLastSibling();
    EXPECT_EQ(order(), "g0e1");
}

TEST_F(ObjectModel, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 200, 0}, {10, 20, 30}, {80, 300, 45}, {350, 10, 5}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Compares rotations, not angles, since different Euler triples can describe the same
        // rotation.
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Events, ListenersRemovedDuringRaiseAreNotCalledAndAddedOnesWaitForTheNextRaise) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference, and filled once that
    // listener is connected.
    Connection second;
    ScopedConnection first = ev.Connect([&](int) {
        calls.push_back("first");
        second.Disconnect();
        // The returned Connection is dropped, yet the listener stays connected; a ScopedConnection
        // would end it.
        ev.Connect([&](int) { calls.push_back("added"); });
    });
    second = ev.Connect([&](int) { calls.push_back("second"); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    first.Disconnect();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Events, ScopedConnectionDisconnectsOnDestructionEvenAfterTheEventDied) {
    int n = 0;
    auto ev = std::make_unique<Event<>>();
    {
        ScopedConnection c = ev->Connect([&] { ++n; });
        ev->Invoke();
    }
    ev->Invoke();
    EXPECT_EQ(n, 1);
    ScopedConnection late = ev->Connect([&] { ++n; });
    ev.reset();  // the connection outlives the event without harm
}

TEST_F(ObjectModel, DestroyMarksTheWholeSubtreeAtOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    Greeter* g = child->AddComponent<Greeter>();
    Engine::Destroy(root);
    EXPECT_TRUE(child->markedForDestroy());
    EXPECT_TRUE(g->markedForDestroy());
    EXPECT_EQ(Engine::FindObjectOfType<Greeter>(), nullptr);  // lookups skip what is dying
}

// A singleton asked for in a teardown hook must not find the dying instance again.
TEST_F(ObjectModel, TeardownHooksDoNotFindComponentsThatAreBeingDestroyed) {
    struct Probe : Component {
        SQ_COMPONENT(Probe, "Tests.Probe")
    public:
        // Starts true, so a hook that did not run fails the test rather than passing it.
        bool sawItself = true;
        void OnDestroy() override { sawItself = Engine::FindObjectOfType<Probe>(true) != nullptr; }
    };
    static bool sawOnQuit = true, sawOnImmediate = true;
    struct Recording : Probe {
        SQ_COMPONENT(Recording, "Tests.RecordingProbe")
    public:
        bool* out = nullptr;
        void OnDestroy() override {
            // The base hook does the lookup; its result is copied out because the component is
            // about to die.
            Probe::OnDestroy();
            if (out) *out = sawItself;
        }
    };
    GameObject::Create("q")->AddComponent<Recording>()->out = &sawOnQuit;
    Engine::Quit();
    EXPECT_FALSE(sawOnQuit);
    GameObject* go = GameObject::Create("i");
    go->AddComponent<Recording>()->out = &sawOnImmediate;
    Engine::DestroyImmediate(go);
    EXPECT_FALSE(sawOnImmediate);
}

// The frame's own bookkeeping: which components each hook list holds, removal by stored place
// after the lists were reordered, scene lists with holes during a flush, and remembered
// component lookups that must follow every change of an object's components.
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace sq;
using namespace sq::test;
using Strings = std::vector<std::string>;

namespace {

// Overrides in a base the registered type does not repeat, and a subclass without a record
// of its own that overrides what its base left alone.
class UpdatesInBase : public Component {
    SQ_COMPONENT(UpdatesInBase, "Tests.UpdatesInBase")
public:
    void Update() override { Journal().push_back(name + ".Update"); }
    std::string name = "base";
};
class InheritsUpdate : public UpdatesInBase {
    SQ_COMPONENT(InheritsUpdate, "Tests.InheritsUpdate")
};
class Quiet : public Component {
    SQ_COMPONENT(Quiet, "Tests.Quiet")
};
class QuietButUpdates : public Quiet {  // no SQ_COMPONENT: shares Quiet's record
public:
    void Update() override { Journal().push_back("unrecorded.Update"); }
    void LateUpdate() override { Journal().push_back("unrecorded.LateUpdate"); }
};
class LateOnly : public Component {
    SQ_COMPONENT(LateOnly, "Tests.LateOnly")
public:
    void LateUpdate() override { Journal().push_back("late.LateUpdate"); }
};

struct IPing {
    virtual ~IPing() = default;
    virtual int Ping() = 0;
};
// The interface is not the first base, so its pointer differs from the component's.
class Pinger : public Component, public IPing {
    SQ_COMPONENT(Pinger, "Tests.Pinger")
public:
    int Ping() override { return 7; }
};
template <int N>
struct Tag : Component {
    static const TypeInfo& StaticType() {
        return TypeInfo::Register<Tag>("Tests.Tag" + std::to_string(N), 0);
    }
    const TypeInfo& GetType() const override { return StaticType(); }
};

struct FrameLists : EngineTest {};

TEST_F(FrameLists, EveryTypeThatOverridesAHookIsWalkedHoweverItDeclaresIt) {
    GameObject::Create("a")->AddComponent<InheritsUpdate>()->name = "inherited";
    GameObject::Create("b")->AddComponent(std::make_unique<QuietButUpdates>());
    GameObject::Create("c")->AddComponent<LateOnly>();
    GameObject::Create("d")->AddComponent<Quiet>();
    Frames(2);
    EXPECT_EQ(Journal(),
              (Strings{"inherited.Update", "unrecorded.Update", "unrecorded.LateUpdate", "late.LateUpdate",
                       "inherited.Update", "unrecorded.Update", "unrecorded.LateUpdate", "late.LateUpdate"}));
}

TEST_F(FrameLists, ComponentsStartedLaterJoinInOrderAndLeaveByTheirStoredPlace) {
    MakeRecorder("A");
    MakeRecorder("B");
    Frames(1);
    // Joins before both (execution order -1) and after them; then removals from the front
    // and the middle of the merged list, one of them during the walk.
    auto* early = MakeRecorder<EarlyRecorder>("E");
    MakeRecorder("C");
    Recorder* d = MakeRecorder("D");
    Frames(1);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Only("Update"), (Strings{"E.Update", "A.Update", "B.Update", "C.Update", "D.Update"}));

    Engine::DestroyImmediate(&early->gameObject());
    d->onUpdate = [](Recorder& self) { Engine::DestroyImmediate(&self); };
    GameObject::Find("B")->GetComponent<Recorder>()->onUpdate = [](Recorder&) {
        if (GameObject* c = GameObject::Find("C")) Engine::DestroyImmediate(c);
    };
    Journal().clear();
    Frames(2);
    EXPECT_EQ(Only("Update"), (Strings{"A.Update", "B.Update", "D.Update", "A.Update", "B.Update"}));
    EXPECT_EQ(Only("LateUpdate"), (Strings{"A.LateUpdate", "B.LateUpdate", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(FrameLists, AThrowingUpdateIsLoggedAndTheWalkGoesOn) {
    auto log = std::make_shared<CaptureLogSink>();
    Debug::AddSink(log);
    MakeRecorder("A")->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    MakeRecorder("B")->onUpdate = [](Recorder& self) {
        Engine::DestroyImmediate(&self);
        throw std::runtime_error("gone");
    };
    MakeRecorder("C");
    Frames(1);
    Debug::RemoveSink(log);
    EXPECT_EQ(Only("Update"), (Strings{"A.Update", "B.Update", "C.Update"}));
    const auto entries = log->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Update of Recorder on 'A' threw: boom");
    EXPECT_EQ(entries[1].message, "Update of a component that destroyed itself threw: gone");
}

TEST_F(FrameLists, ObjectsDestroyedTogetherLeaveTheSceneInOrderAndHooksNeverSeeThem) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(GameObject::Create("o" + std::to_string(i)));
    // While the flush runs, a later object's OnDestroy still finds the survivors by name.
    std::string seen;
    Recorder* watcher = MakeRecorder("watcher", made[4]);
    watcher->onDestroy = [&](Recorder&) {
        GameObject* g = GameObject::Find("o5");
        seen = g ? g->name() : "none";
        EXPECT_EQ(Engine::FindObjectsOfType<Recorder>().size(), 0u);
    };
    Engine::Destroy(made[1]);
    Engine::Destroy(made[3]);
    Engine::Destroy(made[4]);
    Frames(1);
    EXPECT_EQ(seen, "o5");
    Scene* scene = made[0]->scene();
    Strings names;
    for (GameObject* g : scene->GetRootGameObjects())
        names.push_back(g->name());
    EXPECT_EQ(names, (Strings{"o0", "o2", "o5"}));
    EXPECT_EQ(scene->objects().size(), 3u);
    // Places were renumbered: later removals still find their object.
    Engine::DestroyImmediate(made[5]);
    Engine::DestroyImmediate(made[0]);
    ASSERT_EQ(scene->objects().size(), 1u);
    EXPECT_EQ(scene->objects()[0]->name(), "o2");
}

TEST_F(FrameLists, RememberedLookupsFollowEveryChangeOfTheComponents) {
    GameObject* go = GameObject::Create("go");
    EXPECT_EQ(go->GetComponent<Pinger>(), nullptr);
    EXPECT_EQ(go->GetComponent<IPing>(), nullptr);  // remembered as "none"
    auto* p = go->AddComponent<Pinger>();
    ASSERT_EQ(go->GetComponent<IPing>(), static_cast<IPing*>(p));
    EXPECT_EQ(go->GetComponent<IPing>()->Ping(), 7);
    auto* second = go->AddComponent<Pinger>();
    // More lookups than the memo holds, alternating, all still right.
    go->AddComponent<Tag<1>>();
    go->AddComponent<Tag<2>>();
    go->AddComponent<Tag<3>>();
    go->AddComponent<Tag<4>>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(go->GetComponent<Pinger>(), p);
        EXPECT_NE(go->GetComponent<Tag<1>>(), nullptr);
        EXPECT_NE(go->GetComponent<Tag<2>>(), nullptr);
        EXPECT_NE(go->GetComponent<Tag<3>>(), nullptr);
        EXPECT_NE(go->GetComponent<Tag<4>>(), nullptr);
        EXPECT_EQ(go->GetComponent<Tag<5>>(), nullptr);
    }
    Engine::Destroy(p);  // marked: no longer found, this very frame
    EXPECT_EQ(go->GetComponent<IPing>(), static_cast<IPing*>(second));
    Frames(1);
    EXPECT_EQ(go->GetComponent<Pinger>(), second);
    Engine::DestroyImmediate(second);
    EXPECT_EQ(go->GetComponent<IPing>(), nullptr);
    std::vector<Component*> all;
    go->GetComponents(all);
    EXPECT_EQ(all.size(), 5u);  // the Transform and the four tags
}

}  // namespace

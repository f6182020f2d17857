/*
 * Pins down when the engine calls component hooks, by comparing the shared journal with exact
 * lists of entries. Creating or activating objects can run Awake and OnEnable at once, whereas
 * Start, Update and LateUpdate come with Frames, and Destroy takes effect at the flush that ends a
 * frame. Several tests clear the journal once setup is done, so that the comparison covers just
 * the step under test. Callbacks on a recorder do the awkward things in the middle of a hook:
 * create, destroy or throw.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace sq;
using namespace sq::test;
using Strings = std::vector<std::string>;

struct Lifecycle : EngineTest {};

TEST_F(Lifecycle, CreationRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    MakeRecorder("A");
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable"}));
    Frames(2);
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                                  "A.LateUpdate"}));
}

TEST_F(Lifecycle, UpdateRunsByExecutionOrderThenCreationOrder) {
    MakeRecorder("B");
    MakeRecorder<EarlyRecorder>("E");
    MakeRecorder("C");
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Only("Update"), (Strings{"E.Update", "B.Update", "C.Update"}));
    EXPECT_EQ(Only("Start"), (Strings{"B.Start", "E.Start", "C.Start"}));  // start order is enable order
}

TEST_F(Lifecycle, ConstructionScopeAwakesWholeTreeInExecutionOrder) {
    {
        // Awake and OnEnable are held back until the scope closes, then run component by component
        // in execution order: early has order -1 and goes first although child was added before
        // it.
        Engine::ConstructionScope scope;
        GameObject* root = GameObject::Create("root");
        MakeRecorder("child", GameObject::Create("child", &root->transform()));
        MakeRecorder<EarlyRecorder>("early", root);
        EXPECT_TRUE(Journal().empty());
    }
    EXPECT_EQ(Journal(), (Strings{"early.Awake", "early.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(Lifecycle, CreationInsideAwakeRunsItsHooksInsideTheOuterAwake) {
    {
        Engine::ConstructionScope scope;
        NextLabel() = "outer";
        Recorder* r = GameObject::Create("outer")->AddComponent<Recorder>();
        // Can still be set after AddComponent because the open scope holds Awake back; without the
        // scope Awake would already have run.
        r->onAwake = [](Recorder&) { MakeRecorder("inner"); };
    }
    EXPECT_EQ(Journal(), (Strings{"outer.Awake", "inner.Awake", "inner.OnEnable", "outer.OnEnable"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    Recorder* a = MakeRecorder("A");
    a->onUpdate = [](Recorder& self) {
        // Without the frame check, each Update of A would add one more recorder.
        if (Time::frameCount() == 1) MakeRecorder("late", &self.gameObject());
    };
    Frames(1);
    EXPECT_EQ(Only("Start"), (Strings{"A.Start"}));
    Frames(1);
    EXPECT_EQ(Only("Start"), (Strings{"A.Start", "late.Start"}));
    EXPECT_EQ(Only("Update"), (Strings{"A.Update", "A.Update", "late.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Recorder* a = MakeRecorder("A");
    Recorder* b = MakeRecorder("B");
    // The callback runs again in the second frame, when B is gone; the Ref then gives null where a
    // plain pointer would dangle.
    Ref<GameObject> bObj(&b->gameObject());
    a->onUpdate = [&](Recorder&) { Engine::Destroy(bObj.Get()); };
    Frames(1);
    // B still updates in the frame it was destroyed in, then goes at the flush.
    EXPECT_EQ(Only("Update"), (Strings{"A.Update", "B.Update"}));
    EXPECT_EQ(Journal().back(), "B.OnDestroy");
    EXPECT_EQ(bObj, nullptr);
    Frames(1);
    EXPECT_EQ(Only("Update").size(), 3u);
}

TEST_F(Lifecycle, DestroyImmediateDuringUpdateSkipsTheVictimSafely) {
    Recorder* a = MakeRecorder("A");
    Recorder* b = MakeRecorder("B");
    MakeRecorder("C");
    Ref<Recorder> victim(b);
    // One full frame first, so that B and C have started and take part in updates when A destroys
    // B.
    Frames(1);
    Journal().clear();
    a->onUpdate = [&](Recorder&) {
        Engine::DestroyImmediate(victim.Get() ? &victim->gameObject() : nullptr);
    };
    Frames(2);
    EXPECT_EQ(Only("Update"), (Strings{"A.Update", "C.Update", "A.Update", "C.Update"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    Ref<Recorder> a(MakeRecorder("A"));
    Engine::Destroy(&a->gameObject(), 0.5f);
    // 20 ticks of 1/60 s make 0.33 s, short of the 0.5 s delay; 12 more make 0.53 s, past it.
    Frames(20);
    EXPECT_NE(a, nullptr);
    Frames(12);
    EXPECT_EQ(a, nullptr);
}

TEST_F(Lifecycle, SetActiveDrivesEnableDisableThroughTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    MakeRecorder("child", GameObject::Create("child", &parent->transform()));
    Journal().clear();
    parent->SetActive(false);
    EXPECT_EQ(Journal(), (Strings{"child.OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Only("Start").empty());  // inactive components do not start
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"child.OnDisable", "child.OnEnable", "child.Start", "child.Update",
                                  "child.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child itself was not deactivated; its inactive parent is enough to hold Awake back.
    MakeRecorder("late", GameObject::Create("child", &parent->transform()));
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"late.Awake", "late.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateButStaysAlive) {
    Recorder* a = MakeRecorder("A");
    Frames(1);
    a->SetEnabled(false);
    Frames(1);
    a->SetEnabled(true);
    // The one update is from the first frame; the two OnEnable entries come from creation and from
    // the second SetEnabled.
    EXPECT_EQ(Only("Update").size(), 1u);
    EXPECT_EQ(Only("OnDisable").size(), 1u);
    EXPECT_EQ(Only("OnEnable").size(), 2u);
}

TEST_F(Lifecycle, ApplicationEventsReachActiveComponentsAndQuitDestroysInOrder) {
    MakeRecorder("A");
    GameObject* off = GameObject::Create("off");
    MakeRecorder("B", off);
    off->SetActive(false);
    // Drops the B.OnDisable that SetActive(false) wrote. Quitting later sends B just OnDestroy,
    // with no Quit and no second OnDisable, as it is already inactive.
    Journal().clear();
    Engine::SetApplicationFocus(false);
    Engine::SetApplicationPause(true);
    EXPECT_EQ(Journal(), (Strings{"A.Unfocus", "A.Pause"}));
    Journal().clear();
    Engine::Quit();
    EXPECT_EQ(Journal(), (Strings{"A.Quit", "A.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    auto sink = std::make_shared<CaptureLogSink>();
    Debug::AddSink(sink);
    Recorder* a = MakeRecorder("A");
    MakeRecorder("B");
    // The recorder writes its entry before it calls onUpdate, so A.Update is journaled even though
    // the callback throws.
    a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Frames(1);
    Debug::RemoveSink(sink);
    EXPECT_EQ(Only("Update"), (Strings{"A.Update", "B.Update"}));
    EXPECT_TRUE(sink->Contains("boom", LogType::Exception));
}

/*
 * Supplies small structs, assets and components whose Visit or VisitFields names every serialized
 * field once for both directions, so those strings must match the keys in the JSON test data.
 * TestSettings owns its conditions through unique_ptr, while links to items, templates and scene
 * objects are Refs. The two probes append to one static log, from which a test can read the order
 * of Awake calls. ResourcesFixture registers the types, then resets the engine, cache and probe
 * log, and captures log output in log_ for the tests to search.
 */
#pragma once
// Types the resource tests read and write, and a fixture with a fresh engine and cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/resources/Polymorphic.h"
#include "engine/resources/ResourceRefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"

namespace sq::test {

// The gap at 1 lets a test tell an enumerator's value from its position.
enum class Mood { Calm = 0, Angry = 2 };

// Neither default is zero, so a member that kept its default can be told from one that was zeroed.
struct Stats {
    int32_t count = 1;
    float weight = 0.5f;
    void Visit(FieldVisitor& v) {
        v("count", count);
        v("weight", weight);
    }
    bool operator==(const Stats&) const = default;
};

class TestItem : public ScriptableObject {
    SQ_ASSET(TestItem, "Tests.Resources.TestItem")
public:
    std::string Id;
    double price = 0;
    Ref<TestItem> upgrade;
    void VisitFields(FieldVisitor& v) override {
        v("Id", Id);
        v("price", price);
        v("upgrade", upgrade);
    }
};

class Condition : public ScriptableObject {
    SQ_ASSET(Condition, "Tests.Resources.Condition")
public:
    // Being pure, this makes Condition abstract, which the tests use as a type that is known but
    // cannot be created.
    virtual bool IsReady() const = 0;
};

class CountCondition : public Condition {
    SQ_ASSET(CountCondition, "Tests.Resources.CountCondition")
public:
    int32_t needed = 0;
    bool IsReady() const override { return needed <= 0; }
    void VisitFields(FieldVisitor& v) override { v("needed", needed); }
};

class AlwaysCondition : public Condition {
    SQ_ASSET(AlwaysCondition, "Tests.Resources.AlwaysCondition")
public:
    bool IsReady() const override { return true; }
};

class TestSettings : public ScriptableObject {
    SQ_ASSET(TestSettings, "Tests.Resources.TestSettings")
public:
    float speed = 1;
    Stats stats;
    Ref<TestItem> item;
    Ref<Template> prefab;
    // Starts filled, so a kept default can be told from an explicit null.
    std::unique_ptr<Condition> condition = std::make_unique<AlwaysCondition>();
    std::vector<std::unique_ptr<Condition>> conditions;
    Presence conditionSeen = Presence::Absent;
    int enableCalls = 0;
    void VisitFields(FieldVisitor& v) override {
        v("speed", speed);
        v("stats", stats);
        v("item", item);
        v("prefab", prefab);
        // Overwritten each time VisitFields runs, so it describes the latest visit.
        conditionSeen = VisitPolymorphic(v, "condition", condition);
        VisitPolymorphic(v, "conditions", conditions);
    }
    void OnEnable() override { ++enableCalls; }
};

// Records its Awake with what it could see at that moment.
class Probe : public Component {
    SQ_COMPONENT(Probe, "Tests.Resources.Probe")
public:
    // The function-local static outlives a single test and is shared with EarlyProbe, which is why
    // SetUp clears it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    std::string label;
    float value = 0;
    Ref<GameObject> other;
    Ref<Probe> peer;
    Ref<Transform> anchor;
    Ref<TestItem> item;
    Ref<Template> prefab;
    void VisitFields(FieldVisitor& v) override {
        v("label", label);
        v("value", value);
        v("other", other);
        v("peer", peer);
        v("anchor", anchor);
        v("item", item);
        v("prefab", prefab);
    }
    void Awake() override {
        // Printing the peer's label shows whether references and the peer's own fields were
        // already in place when this Awake ran.
        Log().push_back("Awake " + label + " peer=" + (peer ? peer->label : std::string("none")));
    }
};

class EarlyProbe : public Component {
    SQ_COMPONENT_ORDER(EarlyProbe, "Tests.Resources.EarlyProbe", -1)
public:
    void Awake() override {
        // Climbs to the root before counting, so the entry shows how much of the tree existed at
        // that moment, wherever the component sits.
        GameObject* root = &transform().root()->gameObject();
        Probe::Log().push_back("EarlyAwake objects=" + std::to_string(CountTree(*root)));
    }
    static int CountTree(GameObject& go) {
        // Starts at 1 for the object itself; a root with one childless child gives 1 + 1 = 2.
        int n = 1;
        for (Transform* c : go.transform().children())
            n += CountTree(c->gameObject());
        return n;
    }
};

// The results of StaticType are discarded; the calls are made for their effect. SetUp runs this
// before each test, so it has to bear repetition.
inline void RegisterTestTypes() {
    RegisterResourceTypes();
    TestItem::StaticType();
    Condition::StaticType();
    CountCondition::StaticType();
    AlwaysCondition::StaticType();
    TestSettings::StaticType();
    Probe::StaticType();
    EarlyProbe::StaticType();
}

class ResourcesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Engine::Reset();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        Resources::ClearCache();
        Probe::Log().clear();
        // Added last, so the steps above leave nothing in the captured log.
        Debug::AddSink(log_);
    }
    void TearDown() override {
        Debug::RemoveSink(log_);
        Engine::Reset();
        Resources::ClearCache();
    }
    // The error lines logged so far, one per line, for failure messages.
    std::string Errors() const {
        std::string all;
        for (auto& e : log_->Entries())
            if (e.type == LogType::Error) all += e.message + "\n";
        return all;
    }
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

}  // namespace sq::test

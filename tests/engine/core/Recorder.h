/*
 * Gives the engine tests their common ground: a fixture that resets the engine and advances it in
 * fixed ticks, and a helper that creates labelled recorders. A journal entry is the label, a dot
 * and the hook's name, such as A.Update, and tests compare the whole journal or one hook's entries
 * with expected lists. MakeRecorder has to set NextLabel before AddComponent, because a recorder
 * reads its label while it is constructed.
 */
#pragma once
// A component that writes each hook it receives into one shared journal.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sq::test {

// The static of an inline function is shared by all test files in the program; SetUp empties it
// before each test.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// The label the next Recorder takes, so Awake is already journaled under it.
inline std::string& NextLabel() {
    static std::string l = "R";
    return l;
}

class Recorder : public Component {
    SQ_COMPONENT(Recorder, "Tests.Recorder")
public:
    std::string label = NextLabel();
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // Writes the entry first, so it is in the journal even when the callback throws or destroys
    // the recorder.
    void Note(const char* hook, const std::function<void(Recorder&)>& then = nullptr) {
        Journal().push_back(label + "." + hook);
        if (then) then(*this);
    }
};

class EarlyRecorder : public Recorder {
    SQ_COMPONENT_ORDER(EarlyRecorder, "Tests.EarlyRecorder", -1)
};

template <class T = Recorder>
T* MakeRecorder(const std::string& label, GameObject* go = nullptr) {
    if (!go) go = GameObject::Create(label);
    NextLabel() = label;
    return go->AddComponent<T>();
}

// Journal entries of one hook, in order.
inline std::vector<std::string> Only(const std::string& hook) {
    std::vector<std::string> out;
    // The dot keeps Update from matching LateUpdate: A.LateUpdate ends in Update but not in
    // .Update.
    const std::string tail = "." + hook;
    for (auto& e : Journal())
        if (e.size() > tail.size() && e.compare(e.size() - tail.size(), tail.size(), tail) == 0)
            out.push_back(e);
    return out;
}

// A component with no hooks of its own, to host routines.
class Host : public Component {
    SQ_COMPONENT(Host, "Tests.Host")
};

struct EngineTest : ::testing::Test {
    void SetUp() override {
        Engine::Reset();
        Journal().clear();
    }
    void TearDown() override { Engine::Reset(); }
    // The step is fixed, so 30 ticks add up to half a second however fast the machine runs.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(1.0f / 60.0f);
    }
};

}  // namespace sq::test

#pragma once
// An animator's state machine as authored data (content/resources/Animators/<name>.json):
// parameters, clips (length, looping, named events) and layers of named states with
// transitions on parameters and exit time. An Animator compiles it when assigned, so edit a
// controller before handing it to animators.
//
//   {"parameters": [{"name": "IsOpen", "type": "Bool"}, {"name": "Show", "type": "Trigger"}],
//    "clips": [{"name": "Swing", "length": 0.6, "events": [{"time": 0.2, "name": "StartAttack"}]}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//                "anyState": [{"to": "Hide", "conditions": [{"parameter": "Show", "value": true}]}],
//                "states": [{"name": "Idle", "clip": "Idle",
//                            "transitions": [{"to": "Run", "conditions": [...]},
//                                            {"to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]}
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/resources/ScriptableObject.h"

namespace sq {

struct AnimatorParameter {
    std::string name;
    std::string type = "Bool";  // "Bool" or "Trigger"
    bool defaultBool = false;
    void Visit(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("default", defaultBool);
    }
};

struct AnimationEventData {
    float time = 0;  // seconds from the clip's start
    std::string name;
    void Visit(FieldVisitor& v) {
        v("time", time);
        v("name", name);
    }
};

struct AnimationClipData {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationEventData> events;
    void Visit(FieldVisitor& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("events", events);
    }
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;  // a trigger condition wants true
    void Visit(FieldVisitor& v) {
        v("parameter", parameter);
        v("value", value);
    }
};

// Taken when every condition holds, and with exit time only when the state's normalized time
// reaches exitTime (each loop when the state loops and exitTime < 1; from then on when it
// does not loop). Exit time does not apply to any-state transitions.
struct AnimatorTransitionData {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;  // any-state transitions only
    void Visit(FieldVisitor& v) {
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("canTransitionToSelf", canTransitionToSelf);
    }
};

struct AnimatorStateData {
    std::string name;
    std::string clip;  // empty: a one-second state without events
    float speed = 1;
    std::vector<AnimatorTransitionData> transitions;
    void Visit(FieldVisitor& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
        v("transitions", transitions);
    }
};

struct AnimatorLayerData {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> anyState;
    void Visit(FieldVisitor& v) {
        v("name", name);
        v("defaultState", defaultState);
        v("states", states);
        v("anyState", anyState);
    }
};

class AnimatorController : public ScriptableObject {
    SQ_ASSET(AnimatorController, "sq.AnimatorController")
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClipData> clips;
    std::vector<AnimatorLayerData> layers;

    // The first clip of that name, or nullptr.
    const AnimationClipData* FindClip(std::string_view clipName) const;

    void VisitFields(FieldVisitor& v) override {
        v("parameters", parameters);
        v("clips", clips);
        v("layers", layers);
    }
};

}  // namespace sq

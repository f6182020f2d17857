#pragma once
// The run-time form of an AnimatorController: names resolved to indices, events sorted, times
// in seconds. Built once per assignment to an animator; animators never read the asset again.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class AnimatorController;

struct AnimatorGraph {
    enum class ParamType { Bool, Trigger };
    struct Param {
        std::string name;
        ParamType type = ParamType::Bool;
        bool defaultValue = false;
    };
    struct Condition {
        int param = 0;
        bool value = true;
    };
    struct Transition {
        int target = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        double exitTime = 1;  // normalized
        bool canTransitionToSelf = false;
    };
    struct Event {
        double time = 0;  // seconds, within 0..length
        std::string name;
    };
    struct State {
        std::string name;
        double length = 1;  // seconds, > 0
        bool loop = false;
        double speed = 1;
        std::vector<Event> events;  // by time, authored order on ties
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;
    };

    std::vector<Param> params;
    std::vector<Layer> layers;

    int FindParam(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
};

// Problems in the document are logged (naming the controller and the fix) and the faulty
// piece is dropped; a layer without states is dropped too.
std::shared_ptr<const AnimatorGraph> CompileAnimatorGraph(const AnimatorController& controller);

}  // namespace sq

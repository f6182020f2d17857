/*
 * Compiles an authored controller into the index-based graph that animators run. Names of states
 * and parameters are resolved once into indexes, so parameters must be added before layers, and a
 * layer's states before its transitions. Faulty pieces are logged and then dropped or replaced by
 * a default, so a build with such errors still yields a graph. The name lookups scan from the
 * front and give the first match.
 */
#include "engine/anim/AnimatorGraph.h"

#include <algorithm>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace sq {

namespace {

// Shorter clips would make a long frame walk millions of loops.
constexpr double kMinClipLength = 1e-3;

// Used for a single Build; graph_ points to the object that Build creates and returns.
class GraphBuilder {
public:
    explicit GraphBuilder(const AnimatorController& c) : c_(c) {}

    std::shared_ptr<const AnimatorGraph> Build() {
        auto g = std::make_shared<AnimatorGraph>();
        graph_ = g.get();
        for (const AnimatorParameter& p : c_.parameters)
            AddParam(p);
        for (const AnimatorLayerData& l : c_.layers)
            AddLayer(l);
        return g;
    }

private:
    // Names the document the controller came from, as every content error does.
    void Error(const std::string& message) {
        const std::string* resource = Resources::NameOf(&c_);
        const std::string where = resource ? *resource + ".json" : "'" + c_.name() + "' (not from a file)";
        Debug::LogError("AnimatorController " + where + ": " + message);
    }

    void AddParam(const AnimatorParameter& p) {
        AnimatorGraph::Param out{p.name, AnimatorGraph::ParamType::Bool, p.defaultBool};
        if (p.type == "Trigger") {
            out.type = AnimatorGraph::ParamType::Trigger;
            // A trigger starts unset whatever default was authored.
            out.defaultValue = false;
        } else if (p.type != "Bool") {
            Error("parameter \"" + p.name + "\" has the unsupported type \"" + p.type +
                  "\"; use \"Bool\" or \"Trigger\"");
            return;
        }
        if (graph_->FindParam(p.name) >= 0) {
            Error("parameter \"" + p.name + "\" is declared twice; the first one is used");
            return;
        }
        graph_->params.push_back(std::move(out));
    }

    void AddLayer(const AnimatorLayerData& l) {
        AnimatorGraph::Layer layer;
        layer.name = l.name;
        for (const AnimatorStateData& s : l.states)
            layer.states.push_back(MakeState(l, s));
        // No layer without states enters the graph, so an Animator can index a layer's current
        // state unchecked. Later layers move down one index.
        if (layer.states.empty()) {
            Error("layer \"" + l.name + "\" has no states; add one to \"states\"");
            return;
        }
        // The layer goes into the graph before its transitions are built, because FindState looks
        // their targets up there.
        graph_->layers.push_back(std::move(layer));
        const int li = static_cast<int>(graph_->layers.size()) - 1;
        AnimatorGraph::Layer& built = graph_->layers.back();
        if (!l.defaultState.empty()) {
            built.defaultState = graph_->FindState(li, l.defaultState);
            if (built.defaultState < 0) {
                Error("layer \"" + l.name + "\" names the missing default state \"" + l.defaultState +
                      "\"; the first state is used");
                built.defaultState = 0;
            }
        }
        // MakeState returned one state per authored state, even after an error, so si means the
        // same in both lists.
        for (size_t si = 0; si < l.states.size(); ++si)
            for (const AnimatorTransitionData& t : l.states[si].transitions)
                AddTransition(li, built.states[si].transitions, t,
                              "state \"" + l.states[si].name + "\" of layer \"" + l.name + "\"");
        for (const AnimatorTransitionData& t : l.anyState)
            AddTransition(li, built.anyState, t, "any state of layer \"" + l.name + "\"");
        for (AnimatorGraph::Transition& t : built.anyState)
            t.hasExitTime = false;
    }

    AnimatorGraph::State MakeState(const AnimatorLayerData& l, const AnimatorStateData& s) {
        AnimatorGraph::State state;
        state.name = s.name;
        state.speed = std::max(0.0f, s.speed);
        if (s.clip.empty()) return state;
        const AnimationClipData* clip = c_.FindClip(s.clip);
        if (!clip) {
            Error("state \"" + s.name + "\" of layer \"" + l.name + "\" names the missing clip \"" + s.clip +
                  "\"; add it to \"clips\"");
            return state;
        }
        // Keeps the length above zero, since the Animator divides by it; a clip of length 0
        // becomes 0.001 seconds.
        state.length = std::max<double>(kMinClipLength, clip->length);
        state.loop = clip->loop;
        for (const AnimationEventData& e : clip->events) {
            // An event at 1.5 in a 1-second clip moves to 1.0.
            double t = std::clamp<double>(e.time, 0.0, state.length);
            if (t != e.time)
                Error("event \"" + e.name + "\" of clip \"" + clip->name +
                      "\" lies outside the clip; it fires at " + std::to_string(t));
            state.events.push_back({t, e.name});
        }
        // FireEvents delivers in list order and relies on it being time order; the stable sort
        // keeps authored order for events at the same moment.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimatorGraph::Event& a, const AnimatorGraph::Event& b) { return a.time < b.time; });
        return state;
    }

    void AddTransition(int li, std::vector<AnimatorGraph::Transition>& out, const AnimatorTransitionData& t,
                       const std::string& from) {
        const std::string where = "a transition from " + from;
        AnimatorGraph::Transition tr;
        tr.target = graph_->FindState(li, t.to);
        if (tr.target < 0) {
            Error(where + " goes to the missing state \"" + t.to + "\"; it is dropped");
            return;
        }
        tr.hasExitTime = t.hasExitTime;
        tr.exitTime = std::max(0.0f, t.exitTime);
        tr.canTransitionToSelf = t.canTransitionToSelf;
        for (const AnimatorCondition& c : t.conditions) {
            int p = graph_->FindParam(c.parameter);
            // The whole transition goes, not just the condition, since with one test fewer it
            // would fire more readily.
            if (p < 0) {
                Error(where + " tests the missing parameter \"" + c.parameter + "\"; it is dropped");
                return;
            }
            tr.conditions.push_back({p, c.value});
        }
        // An empty condition list holds, so such a transition would leave its state as soon as it
        // was checked.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            Error(where + " has neither conditions nor exit time; it is dropped");
            return;
        }
        out.push_back(std::move(tr));
    }

    const AnimatorController& c_;
    AnimatorGraph* graph_ = nullptr;
};

}  // namespace

int AnimatorGraph::FindParam(std::string_view name) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == name) return static_cast<int>(i);
    return -1;
}

// `layer` must be a valid index; only the name may be missing, which gives -1.
int AnimatorGraph::FindState(int layer, std::string_view name) const {
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns a graph even when it has no layers, so a null graph in an Animator means no controller.
std::shared_ptr<const AnimatorGraph> CompileAnimatorGraph(const AnimatorController& controller) {
    return GraphBuilder(controller).Build();
}

// The pointer goes into `clips` and lasts until that vector changes; MakeState copies what it
// needs from it.
const AnimationClipData* AnimatorController::FindClip(std::string_view clipName) const {
    for (const AnimationClipData& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

}  // namespace sq

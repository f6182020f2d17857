/*
 * Runs compiled state machines over frame time. Enabled animators sit in a shared registry, and
 * AdvanceAll walks a copy of it once a frame, handing each layer a time delta. AdvanceLayer then
 * alternates between condition switches, the search for the next exit moment and the events up to
 * it. Event receivers may switch states, swap the controller or destroy the animator, so serial
 * numbers are compared after each delivery. EnsureGraph compiles on demand and must run before
 * layers_ or params_ are indexed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scratch.h"
#include "engine/core/Time.h"

namespace sq {

namespace {

// A state machine that keeps switching within one frame is a content loop; cut it off.
constexpr int kMaxStepsPerFrame = 32;

struct AnimatorRegistry {
    std::vector<Ref<Animator>> enabled;
    std::vector<Ref<Animator>> walk;  // snapshot: events may enable or destroy animators
    Connection phase;
};

// Allocated once and never freed, so animators disabled during program exit still find it.
AnimatorRegistry& Registry() {
    static AnimatorRegistry* r = new AnimatorRegistry();
    return *r;
}

const std::string kNoName;

}  // namespace

// For layer "Base" and state "Idle", "Base.Idle" matches: 9 characters equal 4 + 1 + 4, with the
// dot at index 4. The size test comes first, so that index stays in range.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) return false;
    if (stateName == name) return true;
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
           stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

// ---- set-up ----

void Animator::VisitFields(FieldVisitor& v) {
    v("controller", controller_);
    v("speed", speed_);
    v("updateMode", updateMode_);
    // Loaded fields may name another controller, so the next EnsureGraph recompiles and resets
    // layers and parameters.
    if (v.IsReading()) graphBuilt_ = false;
}

void Animator::Awake() {
    EnsureGraph();
}

void Animator::OnEnable() {
    AnimatorRegistry& r = Registry();
    if (!r.phase.Connected())
        r.phase = Engine::OnPhase(FramePhase::AfterUpdate, [] { Animator::AdvanceAll(); });
    r.enabled.emplace_back(this);
}

void Animator::OnDisable() {
    auto& list = Registry().enabled;
    std::erase_if(list, [this](const Ref<Animator>& a) { return a.Get() == this || a == nullptr; });
}

void Animator::SetRuntimeAnimatorController(Ref<AnimatorController> controller) {
    controller_ = controller;
    graphBuilt_ = false;
    EnsureGraph();
}

// Compiles at most once until graphBuilt_ is cleared. The flag is set even without a controller,
// so a missing one is not retried on each call. The new graphSerial_ tells FireEvents that layers_
// and params_ were replaced under it.
void Animator::EnsureGraph() {
    if (graphBuilt_) return;
    graphBuilt_ = true;
    ++graphSerial_;
    graph_ = controller_ ? CompileAnimatorGraph(*controller_) : nullptr;
    ResetToDefaults();
}

// Sizes layers_ and params_ to match the graph index for index, because other methods use the
// graph's numbers on them unchecked.
void Animator::ResetToDefaults() {
    layers_.clear();
    params_.clear();
    if (!graph_) return;
    for (const AnimatorGraph::Layer& l : graph_->layers)
        layers_.push_back({l.defaultState, 0.0, true, 0});
    for (const AnimatorGraph::Param& p : graph_->params)
        params_.push_back(p.defaultValue);
}

// Keys are kept across controller changes. Their prefixes stop a parameter and a state of the same
// name from silencing each other.
void Animator::WarnOnce(const std::string& key, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Debug::LogWarning("Animator on '" + gameObject().name() + "': " + message);
}

// ---- parameters ----

int Animator::ParamIndex(std::string_view name) {
    EnsureGraph();
    if (!graph_) {
        WarnOnce("", "no controller; set its \"controller\" field to an AnimatorController");
        return -1;
    }
    int i = graph_->FindParam(name);
    if (i < 0)
        WarnOnce("p:" + std::string(name),
                 "parameter \"" + std::string(name) + "\" does not exist in controller '" +
                     (controller_ ? controller_->name() : std::string()) + "'; add it to \"parameters\"");
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParamIndex(name); i >= 0) params_[i] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = const_cast<Animator*>(this)->ParamIndex(name);
    return i >= 0 && params_[i];
}

void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}

// ---- states ----

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureGraph();
    if (!graph_) {
        WarnOnce("", "no controller; set its \"controller\" field to an AnimatorController");
        return;
    }
    int li = -1, si = -1;
    if (layer < 0) {
        for (int l = 0; l < layerCount() && si < 0; ++l)
            if ((si = graph_->FindState(l, stateName)) >= 0) li = l;
    } else if (layer < layerCount()) {
        li = layer;
        si = graph_->FindState(li, stateName);
    }
    if (si < 0) {
        std::string where = layer < 0 ? "any layer" : "layer " + std::to_string(layer);
        WarnOnce("s:" + std::to_string(layer) + ":" + std::string(stateName),
                 "no state \"" + std::string(stateName) + "\" on " + where + "; nothing is played");
        return;
    }
    // Asking for the state already playing does nothing here, so callers may repeat the request
    // every frame without restarting it.
    if (std::isnan(normalizedTime) || normalizedTime == kKeepTime) {
        if (layers_[li].state != si) Enter(li, si, 0);
        return;
    }
    // A start of 0.5 in a 2-second state enters at 1 second; negative values start at 0.
    Enter(li, si, std::max(0.0, static_cast<double>(normalizedTime) * graph_->layers[li].states[si].length));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureGraph();
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const AnimatorGraph::Layer& l = graph_->layers[layer];
    const AnimatorGraph::State& s = l.states[layers_[layer].state];
    info.name = s.name;
    info.layerName = l.name;
    info.length = static_cast<float>(s.length);
    // State time is not wrapped at a loop's end, so 3 seconds into a 2-second clip gives 1.5.
    info.normalizedTime = static_cast<float>(layers_[layer].time / s.length);
    info.speed = static_cast<float>(s.speed);
    info.loop = s.loop;
    return info;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const_cast<Animator*>(this)->EnsureGraph();
    if (layer < 0 || layer >= layerCount()) return kNoName;
    return graph_->layers[layer].states[layers_[layer].state].name;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    const_cast<Animator*>(this)->EnsureGraph();
    return layer >= 0 && layer < layerCount() && graph_->FindState(layer, stateName) >= 0;
}

int Animator::layerCount() const {
    return graph_ ? static_cast<int>(graph_->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    const_cast<Animator*>(this)->EnsureGraph();
    return layer >= 0 && layer < layerCount() ? graph_->layers[layer].name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    const_cast<Animator*>(this)->EnsureGraph();
    for (int l = 0; l < layerCount(); ++l)
        if (graph_->layers[l].name == layerName) return l;
    return -1;
}

// Bumps serial even when the state is re-entered, so FireEvents notices a receiver that restarts
// the same state.
void Animator::Enter(int layer, int state, double time) {
    LayerState& ls = layers_[layer];
    ls.state = state;
    ls.time = time;
    ls.fresh = true;
    ++ls.serial;
}

// ---- the frame ----

void Animator::AdvanceAll() {
    AnimatorRegistry& r = Registry();
    std::erase_if(r.enabled, [](const Ref<Animator>& a) { return a == nullptr; });
    // Animators enabled by an event during the walk are not in the copy and first advance next
    // frame.
    r.walk.assign(r.enabled.begin(), r.enabled.end());
    for (const Ref<Animator>& ref : r.walk) {
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->EnsureGraph();
        if (!a->graph_) continue;
        float dt = a->updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                      : Time::deltaTime();
        const double delta = static_cast<double>(dt) * a->speed_;
        // A false result can mean the animator was destroyed, so the loop must end without
        // touching `a` again.
        for (int l = 0; l < a->layerCount(); ++l)
            if (!a->AdvanceLayer(l, delta)) break;
    }
}

// An empty condition list holds, which lets a transition depend on exit time alone.
bool Animator::Holds(const AnimatorGraph::Transition& t) const {
    for (const AnimatorGraph::Condition& c : t.conditions)
        if (params_[c.param] != c.value) return false;
    return true;
}

// Resets triggers only; bools keep their value. The layers share the parameters and advance in
// index order, so a trigger consumed on layer 0 is already gone when layer 1 looks.
void Animator::Take(int layer, const AnimatorGraph::Transition& t) {
    for (const AnimatorGraph::Condition& c : t.conditions)
        if (graph_->params[c.param].type == AnimatorGraph::ParamType::Trigger) params_[c.param] = false;
    Enter(layer, t.target, 0);
}

// Exit time reached earlier stays open unless the state loops with exitTime < 1 (then each
// loop has its own moment, found by FindExitCrossing).
static bool OpenAfterExitTime(const AnimatorGraph::State& s, const AnimatorGraph::Transition& t) {
    return !(s.loop && t.exitTime < 1);
}

// Finds a switch that needs no more time to pass. Any-state transitions come before the state's
// own, and within each list the first match wins.
const AnimatorGraph::Transition* Animator::FindImmediate(int layer) const {
    const AnimatorGraph::Layer& l = graph_->layers[layer];
    const LayerState& ls = layers_[layer];
    const AnimatorGraph::State& s = l.states[ls.state];
    for (const AnimatorGraph::Transition& t : l.anyState)
        if ((t.canTransitionToSelf || t.target != ls.state) && Holds(t)) return &t;
    for (const AnimatorGraph::Transition& t : s.transitions) {
        if (!Holds(t)) continue;
        if (!t.hasExitTime) return &t;
        if (OpenAfterExitTime(s, t) && ls.time >= t.exitTime * s.length) return &t;
    }
    return nullptr;
}

// Finds the earliest exit moment in the stretch among transitions whose conditions hold now. `at`
// is written only on success, so the caller presets it to the stretch's end. On a tie the
// transition declared first wins.
const AnimatorGraph::Transition* Animator::FindExitCrossing(int layer, double from, double to,
                                                            double& at) const {
    const LayerState& ls = layers_[layer];
    const AnimatorGraph::State& s = graph_->layers[layer].states[ls.state];
    const AnimatorGraph::Transition* best = nullptr;
    // A moment equal to `from` belonged to the previous stretch, unless the state was just
    // entered.
    auto after = [&](double p) { return p > from || (ls.fresh && p == from); };
    for (const AnimatorGraph::Transition& t : s.transitions) {
        if (!t.hasExitTime || !Holds(t)) continue;
        double offset = t.exitTime * s.length, p = offset;
        if (!OpenAfterExitTime(s, t)) {
            // Starts at a loop no later than `from` and steps forward. With length 2, exitTime
            // 0.25 and `from` 4.2, the offset is 0.5, k is floor(3.7 / 2) = 1 and p is 2.5; one
            // step gives 4.5.
            double k = std::max(0.0, std::floor((from - offset) / s.length));
            p = k * s.length + offset;
            while (!after(p))
                p = (k += 1) * s.length + offset;
        } else if (!after(p)) {
            continue;
        }
        if (p <= to && (!best || p < at)) {
            best = &t;
            at = p;
        }
    }
    return best;
}

// Plays one layer in stretches that each end at an exit moment or at the frame's end. Condition
// switches are tried before the time check, so they work even with a zero delta.
bool Animator::AdvanceLayer(int layer, double delta) {
    const std::shared_ptr<const AnimatorGraph> graph = graph_;  // events may swap the controller
    double remaining = delta;
    // One condition switch per stretch of time: a chain A->B->C on held bools takes a frame
    // per link, and a state that may re-enter itself does so once a frame.
    bool mayTakeImmediate = true;
    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
        if (mayTakeImmediate) {
            if (const AnimatorGraph::Transition* t = FindImmediate(layer)) {
                Take(layer, *t);
                mayTakeImmediate = false;
                continue;
            }
        }
        const AnimatorGraph::State& s = graph->layers[layer].states[layers_[layer].state];
        // A state entered when the frame's time is used up stays fresh, so its events at time 0
        // can still fire next frame. The speed test also guards the division below.
        if (remaining <= 0 || s.speed <= 0) return true;
        const double from = layers_[layer].time, end = from + remaining * s.speed;
        double at = end;
        const AnimatorGraph::Transition* exit = FindExitCrossing(layer, from, end, at);
        switch (FireEvents(layer, from, at)) {
            case Flow::Abort:
                return false;
            case Flow::LayerSwitched:
                return true;
            case Flow::Continue:
                break;
        }
        layers_[layer].time = at;
        layers_[layer].fresh = false;
        // Converts state time back to frame time. With 0.5 s remaining, speed 2, `from` 0.8 and an
        // exit at 1.0, 0.2 / 2 is spent and 0.4 s goes to the next state.
        remaining -= (at - from) / s.speed;
        mayTakeImmediate = at > from;
        if (!exit) return true;
        // An event may have changed the parameters; then the moment passes.
        if (Holds(*exit)) Take(layer, *exit);
    }
    WarnOnce("loop:" + std::to_string(layer), "layer \"" + graph->layers[layer].name + "\" switched state " +
                                                  std::to_string(kMaxStepsPerFrame) +
                                                  " times in one frame; check its transitions for a loop");
    return true;
}

Animator::Flow Animator::FireEvents(int layer, double from, double to) {
    // A copy, since a receiver may rebuild layers_ or switch the layer while the window is being
    // walked.
    const LayerState start = layers_[layer];
    const AnimatorGraph::State& s = graph_->layers[layer].states[start.state];
    if (s.events.empty()) return Flow::Continue;
    const Ref<Animator> self(this);
    const uint32_t graphSerial = graphSerial_;
    auto inWindow = [&](double t) { return (t > from || (start.fresh && t == from)) && t <= to; };
    // Only loops of a looping state repeat its events; k walks the loops the window touches
    // (from the one before, whose end-of-clip events sit at the window's start).
    const double k0 = s.loop ? std::max(0.0, std::floor(from / s.length) - 1) : 0;
    const double k1 = s.loop ? std::floor(to / s.length) : 0;
    // With 1-second loops, an event at 0.5 and a window from 0.9 to 2.1, k runs from 0 to 2,
    // giving 0.5, 1.5 and 2.5; only 1.5 fires.
    for (double k = k0; k <= k1; k += 1) {
        for (const AnimatorGraph::Event& e : s.events) {
            const double t = k * s.length + e.time;
            if (!inWindow(t)) continue;
            layers_[layer].time = t;  // a receiver sees the event's moment
            layers_[layer].fresh = false;
            Deliver(e.name);
            // `self` is tested first, because the other tests read members of an animator that may
            // be gone. An unchanged graphSerial_ also means layers_ was not rebuilt, so the index
            // below is still valid.
            if (!self || graphSerial_ != graphSerial || !isActiveAndEnabled()) return Flow::Abort;
            if (layers_[layer].serial != start.serial) return Flow::LayerSwitched;
        }
    }
    return Flow::Continue;
}

void Animator::Deliver(const std::string& eventName) {
    // The list is copied because receivers may add or remove components, and each Ref is checked
    // again just before its call. An exception is logged and swallowed, so the remaining
    // components still get the event.
    Scratch<Ref<Component>> receivers;
    for (const auto& c : gameObject().components())
        if (!c->markedForDestroy()) receivers->emplace_back(c.get());
    for (const Ref<Component>& r : *receivers) {
        Component* c = r.Get();
        if (!c) continue;
        try {
            c->OnAnimationEvent(eventName);
        } catch (const std::exception& e) {
            Debug::LogException("OnAnimationEvent(\"" + eventName + "\") of " + c->GetType().shortName +
                                " on '" + c->gameObject().name() + "' threw: " + e.what());
        } catch (...) {
            Debug::LogException("OnAnimationEvent(\"" + eventName + "\") of " + c->GetType().shortName +
                                " on '" + c->gameObject().name() + "' threw an unknown exception");
        }
    }
}

}  // namespace sq

#pragma once
// Plays an AnimatorController on its GameObject: bool and trigger parameters, layers of named
// states, transitions, and animation events delivered by name to every component of the
// object (Component::OnAnimationEvent). Animators advance once a frame after Update
// (FramePhase::AfterUpdate), by scaled or unscaled time. A long frame is walked in pieces:
// every event passed fires once, in order, and transitions happen where their exit time
// falls, with the rest of the frame played in the next state. State switches are instant.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sq {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

struct AnimatorStateInfo {
    std::string name;  // empty when the layer does not exist
    std::string layerName;
    float normalizedTime = 0;  // whole part: loops done; grows past 1 when not looping
    float length = 0;          // seconds of one loop
    float speed = 1;
    bool loop = false;
    // The state's name, or "Layer.State".
    bool IsName(std::string_view stateName) const;
};

class Animator : public Component {
    SQ_COMPONENT(Animator, "sq.Animator")
public:
    // Play's default: start the state from its beginning unless it is already current.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Ref<AnimatorController> runtimeAnimatorController() const { return controller_; }
    // Compiles the controller and puts every layer in its default state, parameters at their
    // defaults. None clears the animator.
    void SetRuntimeAnimatorController(Ref<AnimatorController> controller);
    bool hasController() const { return graph_ != nullptr; }

    // Unknown names log a warning once per name and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition consumes it or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Switches at once. layer -1: the first layer that has the state. normalizedTime: where
    // to start (events before it do not fire); kKeepTime starts at 0 unless already playing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Empty when the layer does not exist.
    const std::string& GetCurrentStateName(int layer) const;
    bool HasState(int layer, std::string_view stateName) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One frame of every enabled animator (the AfterUpdate phase calls it).
    static void AdvanceAll();

private:
    struct LayerState {
        int state = 0;
        double time = 0;      // seconds into the state
        bool fresh = true;    // nothing played since entering: an event at `time` still fires
        uint32_t serial = 0;  // bumped by every switch
    };
    enum class Flow { Continue, LayerSwitched, Abort };

    void EnsureGraph();
    void ResetToDefaults();
    int ParamIndex(std::string_view name);
    void WarnOnce(const std::string& key, const std::string& message);
    bool AdvanceLayer(int layer, double delta);  // false: stop this animator for the frame
    const AnimatorGraph::Transition* FindImmediate(int layer) const;
    const AnimatorGraph::Transition* FindExitCrossing(int layer, double from, double to, double& at) const;
    bool Holds(const AnimatorGraph::Transition& t) const;
    void Take(int layer, const AnimatorGraph::Transition& t);
    void Enter(int layer, int state, double time);
    // Fires the current state's events in (from, to] ([from, to] when fresh), in order.
    Flow FireEvents(int layer, double from, double to);
    void Deliver(const std::string& eventName);

    Ref<AnimatorController> controller_;
    std::shared_ptr<const AnimatorGraph> graph_;
    bool graphBuilt_ = false;
    uint32_t graphSerial_ = 0;
    std::vector<LayerState> layers_;
    std::vector<bool> params_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::vector<std::string> warned_;
};

}  // namespace sq

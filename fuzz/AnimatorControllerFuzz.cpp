// Animator controllers from any bytes: read as a data asset; one that reads is given to an
// animator, whose parameters flip while it plays a few frames (exit times, triggers, events).
#include <cstddef>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/EngineTypes.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sq::fuzz::Quiet();
        sq::RegisterEngineTypes();
        sq::Resources::SetRoot("fuzz-no-resources");
        return true;
    }();
    (void)ready;
    std::unique_ptr<sq::ScriptableObject> asset =
        sq::Resources::ParseAsset("Animators/Fuzz", sq::fuzz::Text(data, size));
    if (auto* controller = dynamic_cast<sq::AnimatorController*>(asset.get())) {
        sq::GameObject* go = sq::GameObject::Create("Animated");
        sq::Animator* animator = go->AddComponent<sq::Animator>();
        animator->SetRuntimeAnimatorController(sq::Ref<sq::AnimatorController>(controller));
        for (int frame = 0; frame < 8; ++frame) {
            for (const sq::AnimatorParameter& p : controller->parameters) {
                if (p.type == "Trigger")
                    animator->SetTrigger(p.name);
                else
                    animator->SetBool(p.name, frame % 2 == 0);
            }
            sq::Engine::Tick(frame == 4 ? 2.5f : 1.0f / 30);
        }
    }
    sq::Engine::Reset();
    return 0;
}

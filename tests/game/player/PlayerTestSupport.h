#pragma once
// A diver built from a small template (its pivot at the feet of the mover, an animator with the five motion
// bools and a tool layer, model child, bubbles, a reach zone of radius 4 for its tools), a floating joystick
// on an 800 x 600 screen that ScriptedInput drags, and optional ground. The ring of the stick is 200 wide, so
// a finger offset of 9 pixels reads 0.09.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "game/mining/RegisterMiningTypes.h"
#include "game/player/DivingDepthGauge.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/RegisterPlayerTypes.h"

namespace sq::test {

using Game::Player;
using State = Game::Player::PlayerMotionStateType;

class PlayerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr Vector2 kLand{400, 300};  // where the finger lands

    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        Screen::SetSize(800, 600);
        RegisterCoreTypes();
        RegisterUITypes();
        RegisterAnimTypes();
        RegisterPhysicsTypes();
        Game::RegisterPlayerTypes();
        Game::RegisterMiningTypes();
        MakeJoystick();
        controller_ = MakeAnimatorController();
        motion_ = Player::OnMotionChanged().Connect([this](State s) { changes.push_back(s); });
    }
    void TearDown() override {
        motion_.Disconnect();
        input_.reset();
        Engine::Reset();
        Input::Reset();
    }

    // The diver at `position`; Init at once unless told otherwise.
    Player* MakeDiver(Vector3 position, bool init = true, Transform* spawnPoint = nullptr,
                      Game::DivingDepthGauge* gauge = nullptr) {
        template_ = Resources::ParseTemplate("Diver", kDiverTemplate);
        GameObject* go = Resources::Instantiate(template_.get(), position, Quaternion::identity());
        diver = go->GetComponent<Player>();
        mover = go->GetComponent<CharacterController>();
        animator = go->GetComponent<Animator>();
        model = diver->RotationDummy();
        animator->SetRuntimeAnimatorController(controller_.get());
        if (init) diver->Init(joystick, nullptr, gauge, spawnPoint);
        return diver;
    }
    // A solid floor whose top is at y = 0.
    static void MakeGround() {
        GameObject* go = GameObject::Create("Ground");
        go->transform().SetPosition({0, -0.5f, 0});
        go->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(kDt);
    }
    // Puts a finger down and drags it to the axes (h, v), held until Release().
    void Push(Vector2 axes) {
        input_ = std::make_unique<ScriptedInput>();
        input_->Down(kLand).MoveTo(kLand + axes * 100.0f, 1);
        Frames(3);
    }
    // Moves the held finger to new axes (still dragging).
    void DragTo(Vector2 axes) {
        input_->Now().MoveTo(kLand + axes * 100.0f, 1);
        Frames(2);
    }
    void Release() {
        input_->Now().Up();
        Frames(1);
    }

    // The one motion bool that is on, or "" when none or several are.
    std::string AnimBool() const {
        std::string on;
        for (std::string_view name : Game::PlayerAnimator::AnimBoolList) {
            if (!animator->GetBool(name)) continue;
            if (!on.empty()) return "several";
            on = name;
        }
        return on;
    }
    float ModelYaw() const { return model->rotation().eulerAngles().y; }
    // Degrees between the model's rotation and (pitch, yaw, 0).
    float ModelOff(float pitch, float yaw) const {
        return Quaternion::Angle(model->rotation(), Quaternion::Euler(pitch, yaw, 0));
    }

    Player* diver = nullptr;
    CharacterController* mover = nullptr;
    Animator* animator = nullptr;
    Transform* model = nullptr;
    FloatingJoystick* joystick = nullptr;
    std::vector<State> changes;

private:
    void MakeJoystick() {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* area = GameObject::Create("JoystickArea", &canvas->transform());
        auto* areaRect = area->AddComponent<RectTransform>();
        areaRect->SetAnchors({0, 0}, {1, 1});
        areaRect->SetSizeDelta({0, 0});
        area->AddComponent<Image>()->color.a = 0;
        joystick = area->AddComponent<FloatingJoystick>();
        joystick->keyboard = false;
        GameObject* ring = GameObject::Create("Background", &area->transform());
        auto* ringRect = ring->AddComponent<RectTransform>();
        ringRect->SetSizeDelta({200, 200});
        joystick->background = ringRect;
        Frames();
    }
    static std::unique_ptr<AnimatorController> MakeAnimatorController() {
        auto c = std::make_unique<AnimatorController>();
        for (std::string_view name : Game::PlayerAnimator::AnimBoolList) {
            AnimatorParameter p;
            p.name = std::string(name);
            c->parameters.push_back(p);
        }
        AnimatorLayerData base;
        base.name = "Base";
        base.states.push_back({"Motion", "", 1, {}});
        AnimatorLayerData tools;
        tools.name = "Tools";
        tools.states.push_back({"Empty", "", 1, {}});
        tools.states.push_back({"Pickaxe", "", 1, {}});
        c->layers = {base, tools};
        return c;
    }

    static constexpr const char* kDiverTemplate = R"({
      "name": "Diver",
      "components": [
        {"$type": "Game.Scripts.Player.Player", "_rotationDummy": {"$ref": "model"},
         "_characterController": {"$ref": "mover"}, "_animator": {"$ref": "anim"},
         "_sinkingLogic": {"_effect": {"$ref": "bubbles"}},
         "_playerToolControllerData": {"CheckerMiningObject": {"$ref": "reach"}}},
        {"$type": "sq.CharacterController", "id": "mover", "center": [0, 1, 0]},
        {"$type": "sq.Animator", "id": "anim"}
      ],
      "children": [
        {"name": "Model", "id": "model"},
        {"name": "Reach", "components": [{"$type": "sq.SphereCollider", "isTrigger": true, "radius": 4},
                                          {"$type": "Game.Scripts.Mining.MiningObjectChecker", "id": "reach"}]},
        {"name": "Bubbles", "components": [{"$type": "sq.ParticleSystem", "id": "bubbles",
                                            "playOnAwake": false}]}
      ]
    })";

    std::unique_ptr<Template> template_;
    std::unique_ptr<AnimatorController> controller_;
    std::unique_ptr<ScriptedInput> input_;
    ScopedConnection motion_;
};

}  // namespace sq::test

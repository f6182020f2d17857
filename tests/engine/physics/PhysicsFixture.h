#pragma once
// Small scenes for the physics tests: boxes, spheres, a diver with a character controller, and
// a component that writes every contact it hears into one journal ("zone+diver" for a begin
// heard by zone about diver, "zone-diver" for an end).
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace sq {
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace sq

namespace sq::test {

using Strings = std::vector<std::string>;

inline Strings& Contacts() {
    static Strings j;
    return j;
}

class ContactLog : public Component {
    SQ_COMPONENT(ContactLog, "Tests.ContactLog")
public:
    std::function<void(ContactLog&, Collider&)> onEnter, onExit;
    void OnTriggerEnter(Collider& other) override {
        Contacts().push_back(gameObject().name() + "+" + other.gameObject().name());
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override {
        Contacts().push_back(gameObject().name() + "-" + other.gameObject().name());
        if (onExit) onExit(*this, other);
    }
};

inline GameObject* MakeObject(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    return go;
}

inline BoxCollider* AddBox(GameObject* go, Vector3 size, bool trigger = false) {
    auto* b = go->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return b;
}

inline SphereCollider* AddSphere(GameObject* go, float radius, bool trigger = false) {
    auto* s = go->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(trigger);
    return s;
}

// A capsule of radius 0.5 and height 2 whose bottom is at the object's position.
inline CharacterController* AddController(GameObject* go) {
    auto* c = go->AddComponent<CharacterController>();
    c->SetCenter({0, 1, 0});
    return c;
}

struct PhysicsTest : ::testing::Test {
    void SetUp() override {
        Engine::Reset();
        Physics::ResetState();
        Contacts().clear();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::ResetState();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(1.0f / 60.0f);
    }
};

MATCHER_P2(Near, expected, tolerance, "") {
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance &&
           std::fabs(arg.z - expected.z) <= tolerance;
}

}  // namespace sq::test

// The physics view refreshes only colliders whose transform changed since the last sync; a
// change anywhere above a collider must count, and so must a layer set as a plain field.
#include "PhysicsFixture.h"

using namespace sq;
using namespace sq::test;

namespace {

struct Refresh : PhysicsTest {
    static std::string FirstHit(Vector3 from, Vector3 dir) {
        RaycastHit hit;
        return Physics::Raycast(from, dir, hit, 100) ? hit.transform()->gameObject().name()
                                                     : std::string("none");
    }
};

TEST_F(Refresh, CollidersMovedThroughAnAncestorOrReparentedAreSeenWhereTheyAre) {
    GameObject* root = MakeObject("root", {0, 0, 0});
    GameObject* mid = MakeObject("mid", {0, 0, 0}, &root->transform());
    AddBox(MakeObject("deep", {5, 0, 0}, &mid->transform()), {1, 1, 1});
    AddBox(MakeObject("still", {0, 0, 8}), {1, 1, 1});
    Frames(1);
    EXPECT_EQ(FirstHit({5, 5, 0}, {0, -1, 0}), "deep");

    root->transform().SetPosition({0, 0, 20});  // two levels up
    Frames(1);
    EXPECT_EQ(FirstHit({5, 5, 0}, {0, -1, 0}), "none");
    EXPECT_EQ(FirstHit({5, 5, 20}, {0, -1, 0}), "deep");

    mid->transform().SetParent(nullptr, false);  // keeps its local pose: back at x 5, z 0
    Physics::SyncTransforms();
    EXPECT_EQ(FirstHit({5, 5, 0}, {0, -1, 0}), "deep");

    mid->transform().SetLocalScale({1, 1, 10});  // deep now reaches z 5
    Frames(1);
    EXPECT_EQ(FirstHit({5, 5, 4}, {0, -1, 0}), "deep");
    EXPECT_EQ(FirstHit({0, 5, 8}, {0, -1, 0}), "still");  // never moved, still there

    GameObject::Find("still")->layer = Physics::kIgnoreRaycastLayer;
    Frames(1);
    EXPECT_EQ(FirstHit({0, 5, 8}, {0, -1, 0}), "none");
}

}  // namespace

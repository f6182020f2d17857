// Which renderers the static batcher merges, what the merged mesh holds, and how members leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace sq {
namespace {

// Every test starts and ends with an engine reset, so MeshRenderer::All() holds just the renderers
// that the test itself adds. The tests drive the batcher by hand through Frames() and then read
// its batches; the engine is not ticked.
class StaticBatchTest : public testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    MeshRenderer* Add(const char* name, Vector3 at, Color color = Color::white(),
                      ShadingMode shading = ShadingMode::Lambert, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = MeshKind::Box;
        r->material = {color, shading};
        return r;
    }
    // The batcher counts its waits in Update() calls, so one call stands for one drawn frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            batcher.Update(MeshRenderer::All());
    }
    // Batches without members are not counted, which is why the size of batches() would not do
    // here.
    int LiveBatches() const {
        int n = 0;
        for (const StaticBatch& b : batcher.batches())
            n += b.members > 0;
        return n;
    }
    // Finds a batch by its geometry: the first one with a vertex within 0.9 of the renderer's
    // position. A unit box has its corners 0.87 from its centre, so its own vertices match, while
    // those of a box 2 units away are at least 1.6 off. Keep test objects that far apart. When
    // nothing matches, the result is one shared empty batch, so two misses have the same address.
    const StaticBatch& BatchOf(const MeshRenderer& r) const {
        for (const StaticBatch& b : batcher.batches())
            for (const MeshVertex& v : b.mesh.vertices)
                if (Vector3::Distance(v.position, r.transform().position()) < 0.9f) return b;
        static const StaticBatch none;
        return none;
    }

    // googletest builds a new fixture for each test, so waits and merge counts begin anew there.
    // Within a test the batcher outlives Engine::Reset().
    StaticBatcher batcher;
    const size_t boxVertices = GetMesh(MeshKind::Box).vertices.size();
};

TEST_F(StaticBatchTest, StillOpaqueRenderersMergePerShadingAndCellWithTheirColoursInTheVertices) {
    MeshRenderer* red = Add("Red", {1, 0, 0}, {1, 0, 0, 1});
    MeshRenderer* green = Add("Green", {3, 0, 0}, {0, 1, 0, 1});
    MeshRenderer* glow = Add("Glow", {5, 0, 0}, Color::white(), ShadingMode::Emissive);
    // Three cell sizes along z puts this box in another cell whatever the cell size is.
    MeshRenderer* far = Add("Far", {1, 0, StaticBatcher::kCellSize * 3});
    MeshRenderer* glass = Add("Glass", {2, 0, 0}, {1, 1, 1, 0.5f});
    Frames(StaticBatcher::kFirstWait - 1);
    EXPECT_FALSE(batcher.IsBatched(*red)) << "joined before holding still for the first wait";
    Frames(1);
    for (MeshRenderer* r : {red, green, glow, far})
        EXPECT_TRUE(batcher.IsBatched(*r)) << r->gameObject().name();
    EXPECT_FALSE(batcher.IsBatched(*glass)) << "transparent meshes draw alone, far to near";
    // One batch for red and green, one for the emissive box and one for the far cell.
    EXPECT_EQ(LiveBatches(), 3);

    const StaticBatch& lit = BatchOf(*red);
    EXPECT_EQ(&lit, &BatchOf(*green));
    EXPECT_EQ(lit.members, 2);
    EXPECT_EQ(lit.shading, ShadingMode::Lambert);
    // This has to stop the test when it fails, because the vertices at 0 and at boxVertices are
    // read below.
    ASSERT_EQ(lit.mesh.vertices.size(), 2 * boxVertices);
    // World space, each box's colour baked in; the sphere holds both boxes.
    const MeshVertex& v = lit.mesh.vertices[0];
    EXPECT_NEAR(v.position.x, 1, 0.51f);
    EXPECT_EQ(v.color.x, 1);
    EXPECT_EQ(v.color.y, 0);
    // Vertices follow the order in which the boxes were added, so the second box starts at
    // boxVertices.
    EXPECT_EQ(lit.mesh.vertices[boxVertices].color.y, 1);
    // The boxes stand at x = 1 and x = 3, so the centre is 2. Together they span 0.5 to 3.5, so a
    // sphere around them needs a radius of at least 1.5.
    EXPECT_NEAR(lit.centre.x, 2, 1e-4f);
    EXPECT_GE(lit.radius, 1.5f);
    EXPECT_EQ(BatchOf(*glow).shading, ShadingMode::Emissive);
    EXPECT_NE(&BatchOf(*far), &lit);
}

TEST_F(StaticBatchTest, AMemberThatChangesOrGoesAwayLeavesAndItsBatchMergesWithoutIt) {
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&)> change;
        bool rejoins;  // still enabled and able to join again later
    };
    const Case cases[] = {
        {"moved",
         [](MeshRenderer& r) {
             r.transform().SetPosition({1.5f, 0, 0});
         },
         true},
        {"turned", [](MeshRenderer& r) { r.transform().SetRotation(Quaternion::Euler(0, 30, 0)); }, true},
        {"recoloured",
         [](MeshRenderer& r) {
             r.material.color = {0, 0, 1, 1};
         },
         true},
        {"given another mesh", [](MeshRenderer& r) { r.mesh = MeshKind::Sphere; }, true},
        {"disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, false},
        {"deactivated", [](MeshRenderer& r) { r.gameObject().SetActive(false); }, false},
        {"destroyed", [](MeshRenderer& r) { Engine::DestroyImmediate(&r.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the scene is reset. The batcher is carried from case to case, so it also has to let
        // go of the previous case's renderers.
        Engine::Reset();
        MeshRenderer* stays = Add("Stays", {3, 0, 0});
        MeshRenderer* member = Add("Member", {1, 0, 0});
        Frames(StaticBatcher::kFirstWait);
        ASSERT_TRUE(batcher.IsBatched(*member));
        // Copied as a number because BatchOf() returns a reference to the batcher's own data,
        // which the next Update() may change.
        const uint64_t version = BatchOf(*stays).version;

        c.change(*member);
        Frames(1);
        const StaticBatch& left = BatchOf(*stays);
        EXPECT_TRUE(batcher.IsBatched(*stays));
        EXPECT_EQ(left.members, 1);
        EXPECT_EQ(left.mesh.vertices.size(), boxVertices) << "the member's triangles are still merged";
        EXPECT_NE(left.version, version) << "the GL copy would not be uploaded again";
        // In the "destroyed" case member now points to a deleted object, so the loop must move on
        // before using it again.
        if (!c.rejoins) continue;
        EXPECT_FALSE(batcher.IsBatched(*member));
        // It left once, so it waits twice as long before it joins again; the frame of the
        // change was the first of the wait.
        Frames(2 * StaticBatcher::kFirstWait - 2);
        EXPECT_FALSE(batcher.IsBatched(*member));
        // With a first wait of 10, say, the frame of the change and the 18 above make 19, and this
        // one is the 20th.
        Frames(1);
        EXPECT_TRUE(batcher.IsBatched(*member));
    }
}

TEST_F(StaticBatchTest, AChildAddedToTheirParentMovesNothingSoMembersStay) {
    GameObject* floor = GameObject::Create("Floor");
    MeshRenderer* rock = Add("Rock", {1, 0, 0}, Color::white(), ShadingMode::Lambert, &floor->transform());
    Frames(StaticBatcher::kFirstWait);
    ASSERT_TRUE(batcher.IsBatched(*rock));
    // An unchanged count shows that the merged mesh was not rebuilt either, which IsBatched()
    // alone would not tell.
    const uint64_t merges = batcher.mergeCount();
    GameObject::Create("Flight", &floor->transform());  // touches the parent's change stamp
    Frames(1);
    EXPECT_TRUE(batcher.IsBatched(*rock));
    EXPECT_EQ(batcher.mergeCount(), merges);
    // The rock's local position stays the same; only its world position changes, and that is
    // enough to make it leave.
    floor->transform().SetPosition({0, -2, 0});
    Frames(1);
    EXPECT_FALSE(batcher.IsBatched(*rock)) << "the parent moved it";
}

TEST_F(StaticBatchTest, SwitchedOffEveryRendererDrawsAloneAndSwitchedOnTheyWaitAgain) {
    MeshRenderer* r = Add("Box", {0, 0, 0});
    Frames(StaticBatcher::kFirstWait);
    ASSERT_TRUE(batcher.IsBatched(*r));
    batcher.SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(batcher.IsBatched(*r));
    EXPECT_EQ(LiveBatches(), 0);
    batcher.SetEnabled(true);
    // The wait here is the plain first wait, not the doubled one that follows a change: being
    // switched off does not count as leaving.
    Frames(StaticBatcher::kFirstWait - 1);
    EXPECT_FALSE(batcher.IsBatched(*r)) << "it has to hold still anew";
    Frames(1);
    EXPECT_TRUE(batcher.IsBatched(*r));
}

}  // namespace
}  // namespace sq

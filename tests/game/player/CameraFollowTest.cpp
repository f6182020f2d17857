/*
 * Checks how the camera closes in on its target, switches framing on dive events and lets go of
 * those events when destroyed. A small rig built from JSON supplies diver, boat, camera and
 * controller; the tests raise the static game events directly, tick fixed frames and compare
 * position, offset and factor. Each frame covers a fraction of the remaining gap, and a framing
 * change swaps that fraction for a while before a delayed reset restores it. The last test stands
 * outside the fixture because it edits the rig's text, and it blends two island framings by screen
 * shape.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "game/core/CameraController.h"
#include "game/core/GameController.h"
#include "game/player/CameraFollow.h"
#include "game/player/RegisterPlayerTypes.h"

using namespace sq;
using Game::CameraFollow;
using Game::GameController;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The island framing looks down from behind, the sea framing from the front; factors and the
// change time differ so each phase shows.
constexpr const char* kRig = R"({
  "name": "Rig",
  "children": [
    {"name": "Diver", "id": "diver", "transform": {"localPosition": [2, 0, 0]}},
    {"name": "Boat", "id": "boat", "transform": {"localPosition": [50, 0, 0]}},
    {"name": "Camera", "components": [
      {"$type": "sq.Camera", "id": "camera"},
      {"$type": "Game.Scripts.Player.CameraFollow", "id": "follow", "_target": {"$ref": "diver"},
       "_followSpeed": 0.25, "_changeOffsetSpeed": 0.5, "_timeChangeOffset": 0.5,
       "_runOffset": [0, 10, -10], "_runRotation": [45, 0, 0],
       "_swimOffset": [0, 0, -20], "_swimRotation": [0, 0, 0],
       "_moveToNextLevelTarget": {"$ref": "boat"}, "_moveToNextLevelSpeed": 0.75}]},
    {"name": "Controllers", "components": [
      {"$type": "Game.Scripts.Controllers.CameraController", "_camera": {"$ref": "camera"},
       "_cameraFollow": {"$ref": "follow"}}]}
  ]
})";

// Builds the rig afresh for every test. Types are registered first because the rig names its
// components by type, and the engine is reset on both sides so that no object or pending timer
// passes from one test to the next.
struct CameraFollowing : ::testing::Test {
    void SetUp() override {
        Engine::Reset();
        RegisterCoreTypes();
        Game::RegisterPlayerTypes();
        rig_ = Resources::ParseTemplate("Rig", kRig);
        GameObject* root = Resources::Instantiate(rig_.get());
        follow = root->GetComponentInChildren<CameraFollow>();
        cam = &follow->transform();
        diver = root->transform().Find("Diver");
        boat = root->transform().Find("Boat");
    }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(kDt);
    }
    // Sums the three events the camera subscribes to, so a complete unsubscribe shows as a drop of
    // three.
    static size_t Listeners() {
        return GameController::OnStartDiving().ListenerCount() +
               GameController::OnEndDiving().ListenerCount() +
               GameController::OnMoveToNextLevelStarted().ListenerCount();
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(Vector3::Distance(a, b), 0, 1e-3f) << a.x << "," << a.y << "," << a.z;
    }

    std::unique_ptr<Template> rig_;
    CameraFollow* follow = nullptr;
    Transform* cam = nullptr;
    Transform* diver = nullptr;
    Transform* boat = nullptr;
};

}  // namespace

TEST_F(CameraFollowing, StartsOnTheIslandFramingAndClosesAFractionOfTheGapEachFrame) {
    // No frame has run yet: the camera starts at its goal, diver (2, 0, 0) plus offset (0, 10,
    // -10), instead of gliding there.
    ExpectNear(cam->position(), {2, 10, -10});
    EXPECT_LT(Quaternion::Angle(cam->rotation(), Quaternion::Euler(45, 0, 0)), 1e-3f);
    EXPECT_EQ(Game::CameraController::Instance()->CameraFollow(), follow);
    EXPECT_FLOAT_EQ(Game::CameraController::Instance()->CameraFollow()->TimeChangeOffset(), 0.5f);
    EXPECT_EQ(Game::CameraController::Instance()->Camera(), follow->GetComponent<sq::Camera>());

    diver->SetPosition({6, 0, 0});
    Frames();
    ExpectNear(cam->position(), {3, 10, -10});  // a quarter of the 4-unit gap
    // The gap is now 3, from x = 3 to 6, and a quarter of it is 0.75, hence 3.75.
    Frames();
    ExpectNear(cam->position(), {3.75f, 10, -10});
}

TEST_F(CameraFollowing, DiveEventsSwitchFramingWithTheChangeFactorForTheChangeTime) {
    GameController::NotifyStartDiving();
    // Offset and factor change inside the notification itself, before any frame; the position
    // follows from the next tick on.
    EXPECT_EQ(follow->CurrentOffset(), (Vector3{0, 0, -20}));
    EXPECT_FLOAT_EQ(follow->CurrentFactor(), 0.5f);
    Frames();
    ExpectNear(cam->position(), {2, 5, -15});  // half way to (2, 0, -20)
    Frames(20);
    EXPECT_FLOAT_EQ(follow->CurrentFactor(), 0.5f) << "0.35 s: still changing";
    // With the 21 frames before, this makes 33, or 0.55 s, just past the 0.5 s change time.
    Frames(12);
    EXPECT_FLOAT_EQ(follow->CurrentFactor(), 0.25f) << "0.55 s: normal following";
    EXPECT_LT(Quaternion::Angle(cam->rotation(), Quaternion::identity()), 1e-2f);

    // A new change cancels the pending factor reset of the last one.
    GameController::NotifyEndDiving();
    // Stops at 0.33 s, while the reset belonging to this change is still pending.
    Frames(20);
    GameController::NotifyStartDiving();
    // By now 0.67 s have passed since the first change but 0.33 s since the second. A leftover
    // reset would have fired at 0.5 s and put the factor back to 0.25.
    Frames(20);
    EXPECT_FLOAT_EQ(follow->CurrentFactor(), 0.5f) << "0.33 s into the second change";
    Frames(12);
    EXPECT_FLOAT_EQ(follow->CurrentFactor(), 0.25f);

    GameController::NotifyEndDiving();
    EXPECT_EQ(follow->CurrentOffset(), (Vector3{0, 10, -10}));
    // Raised right after the dive's end, so that change's reset is pending and has to be dropped;
    // otherwise it would replace 0.75 within the 40 frames below.
    GameController::NotifyMoveToNextLevelStarted();
    EXPECT_EQ(follow->CurrentTarget(), boat);
    EXPECT_FLOAT_EQ(follow->CurrentFactor(), 0.75f);
    Frames(40);
    EXPECT_FLOAT_EQ(follow->CurrentFactor(), 0.75f) << "the ride's factor survives the change time";
    // The boat at x = 50 plus the island offset. Each frame leaves a quarter of the gap, so after
    // 40 frames nothing measurable remains of the first 48 units.
    ExpectNear(cam->position(), {50, 10, -10});
}

// Found fault: the camera kept its dive subscriptions when the gameplay controller was gone
// first, so the next raise called a destroyed listener. There is no controller here at all.
TEST_F(CameraFollowing, DestroyedCameraLeavesTheDiveEventsWithOrWithoutTheController) {
    ASSERT_EQ(GameController::IsAwake(), false);
    size_t before = Listeners();
    EXPECT_EQ(GameController::OnStartDiving().ListenerCount(), 1u);
    GameController::NotifyStartDiving();  // leaves a factor reset pending
    // Five frames are 0.08 s, well short of the 0.5 s change time, so the reset is still waiting
    // when the camera dies.
    Frames(5);
    Engine::Destroy(&follow->gameObject());
    // Destruction takes effect within a frame, so the listeners are counted after one.
    Frames();
    EXPECT_EQ(Listeners(), before - 3);
    // Raising all three events again would call into the destroyed camera if one subscription were
    // left.
    GameController::NotifyStartDiving();
    GameController::NotifyEndDiving();
    GameController::NotifyMoveToNextLevelStarted();
    Frames(40);  // a pending factor reset would touch the dead camera too
}

// A narrow island framing: the offset and rotation blend by the screen's shape between the wide
// framing (at 2:1 here) and the narrow one (at 1:2), follow a change of shape at once, and
// leave the sea framing alone.
TEST(CameraFollowShapes, TheIslandFramingBlendsByTheScreenShapeAndTheSeaFramingDoesNot) {
    // There is no fixture here, so the test does the engine reset and type registration itself.
    Engine::Reset();
    RegisterCoreTypes();
    Game::RegisterPlayerTypes();
    std::string rig = kRig;
    const std::string wide = R"("_runRotation": [45, 0, 0],)";
    // The narrow fields are spliced in behind the wide rotation. The searched text must match the
    // rig letter for letter: if it is not found, replace throws.
    rig.replace(rig.find(wide), wide.size(), wide + R"( "_runAspect": 2, "_narrowRunAspect": 0.5,
                   "_narrowRunOffset": [0, 20, -30], "_narrowRunRotation": [25, 0, 0],)");
    auto tmpl = Resources::ParseTemplate("Rig", rig);
    GameObject* root = Resources::Instantiate(tmpl.get());
    auto* follow = root->GetComponentInChildren<CameraFollow>();
    struct Case {
        int w, h;
        Vector3 offset;
        float pitch;
    };
    // Width over height is placed between 0.5 and 2. For 1250x1000 it is 1.25, half way, so the
    // offset is (0, 15, -20) and the pitch (45 + 25) / 2 = 35. Shapes of 3 and 0.4 lie outside the
    // range and are held at its ends.
    for (const Case& c : {Case{2000, 1000, {0, 10, -10}, 45}, Case{3000, 1000, {0, 10, -10}, 45},
                          Case{1250, 1000, {0, 15, -20}, 35}, Case{500, 1000, {0, 20, -30}, 25},
                          Case{400, 1000, {0, 20, -30}, 25}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Engine::Tick(kDt);
        EXPECT_NEAR(Vector3::Distance(follow->CurrentOffset(), c.offset), 0, 1e-3f);
        EXPECT_NEAR(follow->CurrentRotation().x, c.pitch, 1e-3f);
    }
    GameController::NotifyStartDiving();
    // Goes from the narrowest shape to the 2:1 one during the dive, which would move an offset
    // that still blended.
    Screen::SetSize(2000, 1000);
    Engine::Tick(kDt);
    EXPECT_EQ(follow->CurrentOffset(), (Vector3{0, 0, -20})) << "the sea framing changed with the shape";
    GameController::NotifyEndDiving();
    Engine::Tick(kDt);
    // Back on the island the blend applies again, at 2:1 with the plain wide offset.
    EXPECT_EQ(follow->CurrentOffset(), (Vector3{0, 10, -10}));
    Engine::Reset();
    // The screen size is set through a static call, so the test does not leave its own last shape
    // to later ones.
    Screen::SetSize(800, 600);
}

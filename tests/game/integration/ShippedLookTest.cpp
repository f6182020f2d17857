// How the shipped island and sea look from the game's own camera, headless: what the island
// framing shows on a wide and a phone-shaped screen, price labels that stay whole on screen,
// plates with shadows and the HUD's icons, and fish and crab that move their tails and legs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PartSwing.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawList.h"
#include "game/core/CameraController.h"
#include "game/economy/BuildingPlace.h"
#include "game/economy/ExchangerResources.h"
#include "game/level/HidingBuyLiftFloor.h"
#include "game/mining/Fish.h"
#include "game/mining/MiningObjectMovement.h"
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

constexpr std::pair<int, int> kShapes[] = {{1280, 720}, {720, 1280}};
constexpr Vector3 kSpawn{0, 0, -6};

std::string Shape(std::pair<int, int> s) {
    return std::to_string(s.first) + "x" + std::to_string(s.second);
}

class ShippedIsland : public ReefScene, public ::testing::WithParamInterface<const char*> {
protected:
    std::string ContentRoot() const override { return std::string(SQ_CONTENT_DIR) + "/resources"; }
    std::string SceneName() const override { return "Map"; }

    // Opens the level (the first time) on a screen of this shape and lets the camera settle
    // behind the diver where a new game starts.
    void OpenAt(std::pair<int, int> shape) {
        Screen::SetSize(shape.first, shape.second);
        if (!controller) {
            Open(GetParam());
            ASSERT_TRUE(controller->IsCreated()) << Errors();
        }
        StandAt(kSpawn);
        camera = Game::CameraController::Instance()->Camera();
        ASSERT_NE(camera, nullptr);
    }
    // Puts the diver somewhere on the island and lets the camera follow.
    void StandAt(Vector3 where) {
        diver->transform().SetPosition(where);
        Frames(90);
    }

    struct Box {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool behind = false;
        void Add(Vector3 s) {
            behind = behind || s.z <= 0;
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        bool Inside(float w, float h, float margin) const {
            return x0 >= margin && y0 >= margin && x1 <= w - margin && y1 <= h - margin;
        }
        bool Off(float w, float h) const { return x1 < 0 || x0 > w || y1 < 0 || y0 > h; }
    };
    // A world text's outline on screen, drawn as the renderer draws it (kept on screen or not).
    Box TextBox(TextMesh& tm, bool kept) const {
        const GlyphBlock& block = tm.Layout();
        const Matrix4 m = tm.DrawMatrix(kept ? camera : nullptr);
        Box box;
        for (const GlyphQuad& q : block.quads)
            for (const Vector2& c : q.corners)
                box.Add(camera->WorldToScreenPoint(m.MultiplyPoint({c.x, c.y, 0})));
        return box;
    }

    Camera* camera = nullptr;
};

// Standing where a new game starts, the island camera sees the lift, the exchanger and every
// shown purchase point (pad and price), on a wide screen and on a phone held upright.
TEST_P(ShippedIsland, FramesTheLiftTheExchangerAndThePurchasePointsInBothShapes) {
    for (auto shape : kShapes) {
        SCOPED_TRACE(Shape(shape));
        OpenAt(shape);
        std::vector<std::pair<std::string, Transform*>> wanted{{"the lift", &lift->transform()}};
        for (auto* e : Engine::FindObjectsOfType<Game::ExchangerResources>())
            wanted.push_back({"the exchanger", &e->transform()});
        for (auto* p : Engine::FindObjectsOfType<Game::BuildingPlace>())
            wanted.push_back(
                {"purchase point " + p->transform().parent()->gameObject().name(), &p->transform()});
        for (auto* p : Engine::FindObjectsOfType<Game::HidingBuyLiftFloor>())
            if (p->gameObject().activeInHierarchy())
                wanted.push_back({"the floor purchase point", &p->transform()});
        ASSERT_GE(wanted.size(), 5u) << "the lift, the exchanger, two buildings and a floor point";
        for (auto& [what, t] : wanted) {
            // The pad's near and far edges and its price above it, a metre each way.
            for (Vector3 d : {Vector3{-1, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 2, 0}}) {
                const Vector3 v = camera->WorldToViewportPoint(t->position() + d);
                EXPECT_TRUE(v.z > camera->nearClipPlane && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f &&
                            v.y < 0.98f)
                    << what << " is out of view: viewport " << v.x << ", " << v.y << " (depth " << v.z << ")";
            }
        }
    }
}

// Wherever the diver stands on the island, a price or place label is either whole on screen
// (with its margin) or wholly off it, never cut at the edge: world texts (outlined, so they read
// on the sand) and world price tags.
TEST_P(ShippedIsland, EveryPriceLabelIsWholeOnScreenOrWhollyOff) {
    ASSERT_TRUE(FontAtlas::Instance().Available()) << "install fonts-dejavu-core";
    int moved = 0, checked = 0;
    for (auto shape : kShapes) {
        OpenAt(shape);
        const float w = float(shape.first), h = float(shape.second);
        for (Vector3 at :
             {kSpawn, Vector3{0, 0, 0}, Vector3{-8, 0, -3}, Vector3{9, 0, -3}, Vector3{4, 0, -10}}) {
            SCOPED_TRACE(Shape(shape) + " diver at " + std::to_string(at.x) + ", " + std::to_string(at.z));
            StandAt(at);
            for (TextMesh* tm : TextMesh::All()) {
                auto* keep = tm->gameObject().GetComponent<KeepOnScreen>();
                if (!keep || tm->text.empty()) continue;
                EXPECT_TRUE(tm->outline) << "\"" << tm->text << "\" has no dark edge to read on sand";
                const Box box = TextBox(*tm, true), natural = TextBox(*tm, false);
                ++checked;
                moved += !natural.Inside(w, h, keep->margin - 1) && !natural.Off(w, h);
                EXPECT_TRUE(box.behind || box.Inside(w, h, keep->margin - 1) || box.Off(w, h))
                    << "\"" << tm->text << "\" is cut at the screen edge: " << box.x0 << ".." << box.x1
                    << " x " << box.y0 << ".." << box.y1;
            }
            std::vector<UIDrawCommand> list;
            BuildUIDrawList(list);
            std::map<int64_t, Box> tags;
            for (const UIDrawCommand& c : list)
                if (c.worldSpace)
                    for (const Vector3& p : c.corners)
                        tags[c.canvasId].Add(camera->WorldToScreenPoint(p));
            for (auto* canvas : Engine::FindObjectsOfType<Canvas>()) {
                auto* keep = canvas->gameObject().GetComponent<KeepOnScreen>();
                auto it = tags.find(canvas->gameObject().GetInstanceID());
                if (!keep || it == tags.end()) continue;
                ++checked;
                const Box& box = it->second;
                EXPECT_TRUE(box.behind || box.Inside(w, h, keep->margin - 1) || box.Off(w, h))
                    << "the price tag of " << canvas->transform().parent()->gameObject().name()
                    << " is cut at the screen edge: " << box.x0 << ".." << box.x1 << " x " << box.y0 << ".."
                    << box.y1;
            }
        }
    }
    EXPECT_GE(checked, 20);
    EXPECT_GT(moved, 0) << "no label came near an edge: the places above do not test the keeping";
}

// The HUD's plates cast soft shadows below them, the air bar carries its tank and the depth
// panel its lift mark; their pictures ship with the game.
TEST_P(ShippedIsland, PlatesCastShadowsAndTheHudCarriesItsIcons) {
    OpenAt(kShapes[0]);
    std::vector<UIDrawCommand> list;
    BuildUIDrawList(list);
    int plates = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const UIDrawCommand& c = list[i];
        if (c.worldSpace || c.shadow || c.sprite != "Sprites/Plate") continue;
        if (c.corners[2].x - c.corners[0].x < 1) continue;  // a window scaled to nothing
        ++plates;
        // Its shadow's layers come just before it; together they darken what lies below.
        float through = 1;
        size_t layers = 0;
        for (size_t k = i; k > 0 && list[k - 1].shadow && list[k - 1].objectId == c.objectId; --k, ++layers) {
            const UIDrawCommand& shadow = list[k - 1];
            EXPECT_EQ(shadow.sprite, c.sprite) << "a shadow of its own texture breaks the plate's batch";
            EXPECT_LT(shadow.corners[0].y, c.corners[0].y) << "the shadow does not fall below its plate";
            EXPECT_LT(shadow.color.r + shadow.color.g + shadow.color.b, 0.1f);
            through *= 1 - shadow.color.a;
        }
        EXPECT_GE(layers, 1u) << "a plate without its shadow";
        EXPECT_GT(1 - through, 0.2f) << "a shadow too faint to see";
    }
    EXPECT_GE(plates, 4) << "the money and ore plates and the buttons";
    for (const char* icon : {"Sprites/IconAir", "Sprites/IconFloor"})
        EXPECT_TRUE(std::filesystem::exists(ContentRoot() + "/" + icon + ".png")) << icon;
    const bool tank = std::any_of(list.begin(), list.end(),
                                  [](const UIDrawCommand& c) { return c.sprite == "Sprites/IconAir"; });
    EXPECT_TRUE(tank) << "the air bar shows no tank";
    Transform* depth = nullptr;
    for (auto* rt : Engine::FindObjectsOfType<RectTransform>(true))
        if (rt->gameObject().name() == "FloorIcon") depth = &rt->transform();
    ASSERT_NE(depth, nullptr) << "no lift mark on the depth panel";
    auto* mark = depth->gameObject().GetComponent<Image>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->sprite, "Sprites/IconFloor");
}

// The buttons and switches of every canvas on screen (the HUD's and the service canvas's, which
// scale apart) stand clear of each other in both shapes: none covers part of another.
TEST_P(ShippedIsland, ButtonsOfAllCanvasesStandClearOfEachOtherInBothShapes) {
    for (auto shape : kShapes) {
        SCOPED_TRACE(Shape(shape));
        OpenAt(shape);
        std::map<int64_t, std::string> pressable;
        for (auto* s : Engine::FindObjectsOfType<Selectable>())
            pressable[s->gameObject().GetInstanceID()] = s->gameObject().name();
        std::vector<UIDrawCommand> list;
        BuildUIDrawList(list);
        std::vector<std::pair<std::string, Box>> buttons;
        for (const UIDrawCommand& c : list) {
            auto it = pressable.find(c.objectId);
            if (c.worldSpace || c.shadow || c.kind != UIDrawCommand::Kind::Image || it == pressable.end() ||
                c.color.a < 0.05f)
                continue;
            Box b;
            for (const Vector3& p : c.corners)
                b.Add(p);
            if (b.x1 - b.x0 >= 1) buttons.push_back({it->second, b});
        }
        ASSERT_GE(buttons.size(), 4u) << "music, sound, settings and pause at least";
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Box &p = buttons[i].second, &q = buttons[j].second;
                EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1)
                    << buttons[i].first << " overlaps " << buttons[j].first;
            }
    }
}

// Under water: every fish wags its tail as it swims, and the crab's legs scuttle as it walks.
TEST_P(ShippedIsland, FishWagTheirTailsAndTheCrabMovesItsLegs) {
    OpenAt(kShapes[0]);
    auto spread = [](PartSwing* part, int frames) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Vector3 e = part->transform().localRotation().eulerAngles();
            float a = e.y > 180 ? e.y - 360 : e.y;
            float b = e.z > 180 ? e.z - 360 : e.z;
            lo = std::min(lo, a + b), hi = std::max(hi, a + b);
        }
        return hi - lo;
    };
    const auto fish = Engine::FindObjectsOfType<Game::Fish>();
    ASSERT_FALSE(fish.empty());
    for (auto* f : fish) {
        std::vector<PartSwing*> tails;
        f->gameObject().GetComponentsInChildren(tails);
        ASSERT_EQ(tails.size(), 1u) << f->gameObject().name() << " has no tail of its own";
        EXPECT_GT(spread(tails[0], 40), 30.0f) << f->gameObject().name() << "'s tail does not wag";
    }
    Game::MiningObjectMovement* crab = nullptr;
    for (auto* m : Engine::FindObjectsOfType<Game::MiningObjectMovement>())
        if (m->gameObject().name() == "Crab") crab = m;
    ASSERT_NE(crab, nullptr);
    auto* animator = crab->gameObject().GetComponent<Animator>();
    ASSERT_TRUE(FramesUntil([&] { return animator->GetCurrentStateName(0) == "Move"; }, 60 * 20))
        << "the crab never walks";
    std::vector<PartSwing*> legs;
    crab->gameObject().GetComponentsInChildren(legs);
    ASSERT_EQ(legs.size(), 6u);
    EXPECT_GT(spread(legs[0], 20), 20.0f) << "the crab walks with its legs still";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedIsland, ::testing::Values("Level1", "Level2"));

}  // namespace
}  // namespace sq::test

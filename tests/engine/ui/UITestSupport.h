/*
 * Gives tests a known starting state and short ways to build and measure UI. The engine, input,
 * screen and text measurer are global, so the fixture resets them around each test; the builders
 * then create objects in that fresh engine, Frames() advances it, and ScreenRect() and TopAt()
 * read the outcome.
 */
#pragma once
// A small UI world for tests: an 800 x 600 screen, an event system, and builders for canvases
// and rectangles placed by (anchor, pivot, anchored position, size).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UITypes.h"

namespace sq::test {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        // An empty measurer selects the built-in text metrics, which expected widths in the tests
        // are worked out from.
        TextLayout::SetMeasurer({});
        Screen::SetSize(800, 600);
        Screen::ClearSafeArea();
        RegisterUITypes();
        // Created after the resets, so that it belongs to the fresh engine.
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        Engine::Reset();
        Input::Reset();
        TextLayout::SetMeasurer({});
    }

    static Canvas* MakeCanvas(const char* name, int sortingOrder = 0, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // The parent must not be null; any component will do, as only its transform is used.
    static RectTransform* MakeRect(const char* name, Component* parent, Vector2 pos, Vector2 size,
                                   Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // Both anchors are the same point, so the size delta is the size itself, whatever the
        // parent measures.
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static Image* MakeImage(const char* name, Component* parent, Vector2 pos, Vector2 size,
                            Vector2 anchor = {0.5f, 0.5f}) {
        return MakeRect(name, parent, pos, size, anchor)->gameObject().AddComponent<Image>();
    }
    // Stretches over the whole parent.
    static RectTransform* Fill(RectTransform* rt) {
        rt->SetAnchors({0, 0}, {1, 1});
        // With the anchors on the parent's corners the size delta is the difference from the
        // parent's size, so zero matches it.
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        return rt;
    }
    // Uses a fixed step of a sixtieth of a second, so results do not depend on the real clock.
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(1 / 60.0f);
    }
    // Name of the topmost UI object under a screen point, "" when none.
    std::string TopAt(Vector2 p) {
        std::vector<RaycastResult> hits;
        events->RaycastAll(p, hits);
        // Relies on RaycastAll listing the topmost hit first.
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    // Builds the rectangle from the bottom-left and top-right corners alone, so it fits only
    // rectangles that are not rotated.
    static Rect ScreenRect(RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    EventSystem* events = nullptr;
};

// The checks are not fatal, so all four values are reported; loops over cases add a trace to tell
// which case failed.
inline void ExpectRectNear(const Rect& a, const Rect& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.width, b.width, eps);
    EXPECT_NEAR(a.height, b.height, eps);
}

}  // namespace sq::test

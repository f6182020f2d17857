// The small display components: progress bar, warning pulse, tooltip, distance-based
// transparency and camera-facing billboards.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/upgrades/Billboard.h"
#include "game/upgrades/ChangeAlphaData.h"
#include "game/upgrades/ProgressBar.h"
#include "game/upgrades/ScaleAndColorComponent.h"
#include "game/upgrades/ToolTip.h"
#include "tests/game/upgrades/UpgradesTestSupport.h"

namespace Game::test {
namespace {

struct WidgetsTest : UpgradesTest {
    // Reads a widget from JSON and puts it in the scene. The checks are EXPECT because gtest's
    // ASSERT macros return without a value and cannot be used in a function that returns a
    // pointer.
    sq::GameObject* Make(const std::string& json) {
        templates.push_back(sq::Resources::ParseTemplate("Templates/Widget", json));
        EXPECT_NE(templates.back(), nullptr) << Errors();
        sq::GameObject* go = templates.back() ? sq::Resources::Instantiate(templates.back().get()) : nullptr;
        EXPECT_EQ(Errors(), "") << "the widget's template does not read";
        return go;
    }
    // The name may be a path such as "Root/Label". The child must exist, as the result of the
    // search is dereferenced at once.
    static sq::GameObject* Child(sq::GameObject* go, const char* name) {
        return &go->transform().Find(name)->gameObject();
    }
};

TEST_F(WidgetsTest, ProgressBarFillsTheFractionAndColoursTheFill) {
    sq::GameObject* go = Make(R"({"components": [{"$type": "Game.Scripts.Upgrades.ProgressBar",
                                                  "_fillImage": {"$ref": "fill"}}],
                                  "children": [{"name": "Fill", "components": [{"$type": "sq.Image", "id": "fill"}]}]})");
    auto* bar = go->GetComponent<ProgressBar>();
    auto* fill = Child(go, "Fill")->GetComponent<sq::Image>();
    // 3 of 4 fills 0.75 of the image; the overload with one argument takes the fraction itself.
    bar->UpdateProgressBar(3, 4);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.75f);
    bar->UpdateProgressBar(0.25f);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.25f);
    // A maximum of zero leaves the bar as it was, so the 0.25 from the call before must still be
    // there.
    bar->UpdateProgressBar(5, 0);  // no fraction of an empty maximum
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.25f);
    bar->UpdateColor(sq::Color::red());
    EXPECT_EQ(fill->GetColor(), sq::Color::red());
    bar->Hide();
    EXPECT_FALSE(go->activeSelf());
    bar->Show();
    EXPECT_TRUE(go->activeSelf());

    auto* bare = sq::GameObject::Create("Bare")->AddComponent<ProgressBar>();
    bare->UpdateProgressBar(0.5f);  // without an image: ignored
    bare->UpdateColor(sq::Color::red());
}

// Keeps every colour it is sent, so a test can read the latest one and also tell from the count
// whether colours are still arriving.
struct ColorLog : IUpdateColor {
    std::vector<sq::Color> colors;
    void UpdateColor(sq::Color c) override { colors.push_back(c); }
};

// A pulse that starts below 0.3, swells its target from scale 1 to 2 with a scale time of one
// second, and blends from opaque white to half-transparent red.
struct PulseTest : WidgetsTest {
    ColorLog receiver;
    ScaleAndColorComponent* pulse = nullptr;
    sq::Transform* target = nullptr;
    void SetUp() override {
        WidgetsTest::SetUp();
        sq::GameObject* go = Make(R"({"components": [{"$type": "Game.Scripts.Upgrades.ScaleAndColorComponent",
            "_defaultColor": "#FFFFFF", "_dangerColor": {"r": 1, "g": 0, "b": 0, "a": 0.5}, "_startChangeColor": 0.3,
            "_scaleTime": 1, "_defaultScale": [1, 1, 1], "_maxScale": [2, 2, 2]}],
            "children": [{"name": "Target"}]})");
        pulse = go->GetComponent<ScaleAndColorComponent>();
        target = &Child(go, "Target")->transform();
        pulse->Init(&target->gameObject(), &receiver);
    }
};

TEST_F(PulseTest, StartsBelowTheThresholdAndColourFollowsTheSwelling) {
    // 0.5 lies above the threshold of 0.3, so neither the scale nor the colour may move.
    pulse->UpdateScale(0.5f);
    Seconds(0.3f);
    EXPECT_FALSE(pulse->IsScaling());
    EXPECT_TRUE(receiver.colors.empty());

    pulse->UpdateScale(0.2f);
    Seconds(0.5f);
    ASSERT_TRUE(pulse->IsScaling());
    const float s = target->localScale().x;
    // The bounds are loose on purpose: the checks below need a scale clearly between the two ends,
    // not an exact one.
    ASSERT_GT(s, 1.1f);
    ASSERT_LT(s, 1.9f);
    // Halfway in scale is halfway in colour, alpha included.
    const sq::Color c = receiver.colors.back();
    // The blend is s - 1, as the scale runs from 1 to 2. At s = 1.5, red stays 1, green is 2 - 1.5
    // = 0.5 and alpha is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(c.r, 1, 1e-4);
    EXPECT_NEAR(c.g, 2 - s, 1e-4);
    EXPECT_NEAR(c.a, 1 - 0.5f * (s - 1), 1e-4);

    // Same side again: the running pulse goes on from where it is.
    pulse->UpdateScale(0.1f);
    // A restart would put the scale back to 1 here; on the next frame it must go on growing from
    // s.
    EXPECT_FLOAT_EQ(target->localScale().x, s);
    Frames(1);
    EXPECT_GT(target->localScale().x, s);
}

TEST_F(PulseTest, RisingBackStopsAndResetsColourAndScale) {
    pulse->UpdateScale(0.1f);
    Seconds(0.5f);
    pulse->UpdateScale(0.8f);
    // Checked with no frame in between: the call that crosses back over the threshold itself stops
    // the pulse and restores scale and colour.
    EXPECT_FALSE(pulse->IsScaling());
    EXPECT_EQ(target->localScale(), sq::Vector3::one());
    EXPECT_EQ(receiver.colors.back(), sq::Color::white());
    // An unchanged count half a second later shows that the animation has really ended; one still
    // running would go on sending colours after the reset.
    const size_t colours = receiver.colors.size();
    Seconds(0.5f);
    EXPECT_EQ(target->localScale(), sq::Vector3::one());
    EXPECT_EQ(receiver.colors.size(), colours);

    pulse->UpdateScale(0.1f);  // and falling again starts it again
    Seconds(0.2f);
    EXPECT_GT(target->localScale().x, 1.0f);
}

struct ToolTipCase {
    bool animateFade, animateMoveY;
};

// Runs each test once for each pair of flags, on a tooltip whose root rises by 200 units.
class ToolTipTest : public WidgetsTest, public ::testing::WithParamInterface<ToolTipCase> {
protected:
    ToolTip* tip = nullptr;
    sq::CanvasGroup* cg = nullptr;
    sq::RectTransform* root = nullptr;
    void SetUp() override {
        WidgetsTest::SetUp();
        const ToolTipCase c = GetParam();
        // The flags are spliced into the template as the JSON words true and false, so they are
        // read the way content sets them.
        sq::GameObject* go = Make(std::string(R"({"components": [{"$type": "sq.CanvasGroup"},
            {"$type": "Game.Scripts.Upgrades.ToolTip", "_root": {"$ref": "root"}, "_distance": 200,
             "_animateFade": )") + (c.animateFade ? "true" : "false") +
                                  R"(, "_animateMoveY": )" + (c.animateMoveY ? "true" : "false") + R"(}],
            "children": [{"name": "Root", "components": [{"$type": "sq.RectTransform", "id": "root"}],
                          "children": [{"name": "Label", "components": [{"$type": "sq.Text"}]}]}]})");
        tip = go->GetComponent<ToolTip>();
        cg = go->GetComponent<sq::CanvasGroup>();
        root = Child(go, "Root")->GetComponent<sq::RectTransform>();
    }
};

TEST_P(ToolTipTest, RisesAndFadesOnRealTimeThenEndsTransparentAtRest) {
    const ToolTipCase c = GetParam();
    EXPECT_EQ(cg->GetAlpha(), 0) << "transparent until shown";
    // Game time stands still from here on, so the tooltip can only move if it runs on unscaled
    // time.
    sq::Time::SetTimeScale(0);
    tip->Show("Not enough items");
    EXPECT_EQ(Child(&tip->gameObject(), "Root/Label")->GetComponent<sq::Text>()->text, "Not enough items");
    // Stops partway through the animation, where the fade and the rise both lie between their
    // ends.
    Seconds(0.75f);
    const float alpha = cg->GetAlpha(), y = root->anchoredPosition().y;
    if (c.animateFade) {
        EXPECT_GT(alpha, 0.0f);
        EXPECT_LT(alpha, 1.0f);
        if (c.animateMoveY) {
            // For example, at alpha 0.4 the root must stand at 200 * 0.6 = 120.
            EXPECT_NEAR(y, 200 * (1 - alpha), 1e-3) << "rise and fade share one value";
        }
    } else {
        // Without the fade the tooltip stays fully opaque while it shows, yet it must still be
        // transparent once it has ended.
        EXPECT_EQ(alpha, 1.0f);
    }
    if (c.animateMoveY) {
        EXPECT_GT(y, 0.0f);
    } else {
        EXPECT_EQ(y, 0.0f);
    }
    // 1.55 seconds after Show the animation is over, and the root is back at its starting place
    // for the next use.
    Seconds(0.8f);
    EXPECT_EQ(cg->GetAlpha(), 0.0f);
    EXPECT_EQ(root->anchoredPosition(), sq::Vector2(0, 0));
}

TEST_P(ToolTipTest, HideStopsTheAnimation) {
    tip->Show();
    Seconds(0.2f);
    tip->Hide();
    EXPECT_EQ(cg->GetAlpha(), 0.0f);
    // The second look matters: an animation that was still running would write a new alpha during
    // these frames.
    Seconds(0.2f);
    EXPECT_EQ(cg->GetAlpha(), 0.0f);
}

// Covers both effects together and each one alone; the pair with both flags off is not run.
INSTANTIATE_TEST_SUITE_P(Flags, ToolTipTest,
                         ::testing::Values(ToolTipCase{true, true}, ToolTipCase{false, true},
                                           ToolTipCase{true, false}));

TEST(ChangeAlphaDataTest, AlphaFallsAndRisesLinearlyAroundTheZeroBand) {
    // The range is 0 to 3 with a fully transparent band from 1 to 2. Alpha falls from 1 to 0 over
    // 0 to 1 and rises again over 2 to 3, so 0.5 and 2.5 both give 0.5. The ends 0 and 3 belong to
    // the range; outside it alpha is 1.
    const ChangeAlphaData d{0, 3, 1, 2};
    const struct {
        float position, alpha;
        bool inRange;
    } cases[] = {{0, 1, true},       {0.5f, 0.5f, true}, {1, 0, true},   {1.5f, 0, true},
                 {2.5f, 0.5f, true}, {3, 1, true},       {-1, 1, false}, {4, 1, false}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(d.GetAlpha(c.position), c.alpha) << "at " << c.position;
        EXPECT_EQ(d.InRange(c.position), c.inRange) << "at " << c.position;
    }
}

TEST(ChangeAlphaDataTest, TryGetChangeAlphaInsideAndOutside) {
    // On the range 0 to 10, 2.5 is a quarter of the way: alpha is 1 - 0.25 = 0.75, or 0.25 when
    // reversed. The end 10 still counts as inside. Outside, the call returns false but still sets
    // alpha to 1.
    const struct {
        float current;
        bool reverse, inside;
        float alpha;
    } cases[] = {{2.5f, false, true, 0.75f},
                 {2.5f, true, true, 0.25f},
                 {10, false, true, 0},
                 {11, false, false, 1},
                 {-1, true, false, 1}};
    for (const auto& c : cases) {
        // No case expects -1, so a call that left alpha unwritten would fail the check.
        float alpha = -1;
        EXPECT_EQ(ChangeAlphaData::TryGetChangeAlpha(0, 10, c.current, c.reverse, alpha), c.inside)
            << c.current;
        EXPECT_FLOAT_EQ(alpha, c.alpha) << c.current;
    }
}

TEST_F(WidgetsTest, BillboardFacesTheWayTheCameraLooks) {
    sq::GameObject* cam = sq::GameObject::Create("Camera");
    auto* camera = cam->AddComponent<sq::Camera>();
    cam->transform().SetEulerAngles({30, 120, 0});
    sq::GameObject* label = sq::GameObject::Create("Label");
    // Away from the camera's line of sight, so a label that turned toward the camera's position
    // would not pass; it has to take over the camera's direction.
    label->transform().SetPosition({5, 1, -3});
    auto* canvas = label->AddComponent<sq::Canvas>();
    label->AddComponent<Billboard>();
    Frames(1);
    const sq::Vector3 f = label->transform().forward(), want = cam->transform().forward();
    EXPECT_NEAR(f.x, want.x, 1e-4);
    EXPECT_NEAR(f.y, want.y, 1e-4);
    EXPECT_NEAR(f.z, want.z, 1e-4);
    // The test never sets the canvas's camera itself, so the billboard must have filled it in.
    EXPECT_EQ(canvas->worldCamera.Get(), camera);

    // Turning the camera again shows that the label keeps following and is not aligned only once.
    // The yaw goes from 120 to -45 degrees, which flips the sign of forward.x, so the old
    // direction cannot pass.
    cam->transform().SetEulerAngles({0, -45, 0});
    Frames(1);
    EXPECT_NEAR(label->transform().forward().x, cam->transform().forward().x, 1e-4);
}

}  // namespace
}  // namespace Game::test

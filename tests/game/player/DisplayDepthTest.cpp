/*
 * Checks the depth displays on a diver transform that is moved by hand: a floor label, a distance
 * text, a fading indicator, a scale of scrolling lines, and the bubbles that follow the diver's
 * motion state. Most tests build one component, wire its fields from JSON, then change the diver's
 * height or raise a dive event and step frames before reading the result. The static helpers for
 * text and alpha are checked from tables. DepthScale extends the shared fixture with a line
 * template, while the bubble test uses no fixture and resets the engine itself.
 */
#include <stdexcept>
#include <string>

#include "AirTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/player/DepthDistanceUI.h"
#include "game/player/DepthIndicatorUI.h"
#include "game/player/DepthMoverItemUI.h"
#include "game/player/DepthMoverUI.h"
#include "game/player/DivingDepthGaugeUI.h"
#include "game/player/UnderWaterEffect.h"

using namespace sq;
using namespace sq::test;

namespace {

struct DepthDisplay : AirTest {
    void SetUp() override {
        AirTest::SetUp();
        diverTransform = &GameObject::Create("Diver")->transform();
        MakeGauge(diverTransform);
    }
    // Adding 0.5 rounds to the nearest frame: 1.05 s is 63 frames, where a plain cast could cut a
    // product just under 63 to 62.
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
    Transform* diverTransform = nullptr;
};

}  // namespace

TEST_F(DepthDisplay, FloorLabelShowsThePrefixAndTheGaugesFloor) {
    Text* text = nullptr;
    {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("FloorLabel");
        text = go->AddComponent<Text>();
        auto* label = go->AddComponent<Game::DivingDepthGaugeUI>();
        SetFields(label, R"({"_text": {"$ref": "text"}})", {{"text", text}});
        label->Init(gauge);
    }
    diverTransform->SetPosition({0, 4, 0});
    Step();
    EXPECT_EQ(text->text, "层: 0") << "above the first marker";
    diverTransform->SetPosition({0, -25, 0});
    Step();
    EXPECT_EQ(text->text, "层: 2");
}

// The expected texts fit |startY| - |diverY| cut toward zero: 100 - 15.7 = 84.3 gives 84, 100 -
// 120.2 = -20.2 gives -20, and 50 - 10.9 = 39.1 gives 39 although both heights are positive. The
// -100.5 row gives -0.5, which must read "0" and neither "-0" nor "-1".
TEST_F(DepthDisplay, DepthDistanceIsTheTruncatedGapToTheStartHeight) {
    struct Case {
        float startY, diverY;
        const char* postfix;
        const char* text;
    };
    for (Case c : {Case{-100, -15.7f, "m", "84m"}, Case{-100, 0, "", "100"}, Case{-100, -100.5f, " m", "0 m"},
                   Case{-100, -120.2f, "m", "-20m"}, Case{50, 10.9f, "m", "39m"}})
        EXPECT_EQ(Game::DepthDistanceUI::FormatDistance(c.startY, c.diverY, c.postfix), c.text)
            << c.startY << " " << c.diverY;

    Text* text = nullptr;
    {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("Distance");
        text = go->AddComponent<Text>();
        auto* distance = go->AddComponent<Game::DepthDistanceUI>();
        SetFields(distance, R"({"_startY": -60, "_text": {"$ref": "text"}, "_postfix": " m"})",
                  {{"text", text}});
        distance->Init(diverTransform);
    }
    // 60 - 22.5 = 37.5, so the component has to cut like the helper: rounding would show 38.
    diverTransform->SetPosition({0, -22.5f, 0});
    Step();
    EXPECT_EQ(text->text, "37 m");
}

TEST_F(DepthDisplay, DepthIndicatorFadesInForTheDiveAndOutAfterFromWhereItIs) {
    CanvasGroup* group = nullptr;
    {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("DepthIndicator");
        group = go->AddComponent<CanvasGroup>();
        auto* indicator = go->AddComponent<Game::DepthIndicatorUI>();
        SetFields(indicator, R"({"_canvasGroup": {"$ref": "group"}})", {{"group", group}});
    }
    EXPECT_EQ(group->GetAlpha(), 0);
    Game::GameController::NotifyStartDiving();
    // 63 frames. The exact 1 below requires the fade to have finished by then, not just to be
    // close.
    Seconds(1.05f);
    EXPECT_EQ(group->GetAlpha(), 1);
    Game::GameController::NotifyEndDiving();
    Seconds(0.5f);
    float half = group->GetAlpha();
    // The wide bounds only make sure that the fade is under way, whatever its curve. The lower one
    // also gives the restart check its force: with `half` near 0, a restart from 0 would go
    // unnoticed.
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    Game::GameController::NotifyStartDiving();  // a new dive before the fade-out ended
    Step();
    EXPECT_GE(group->GetAlpha(), half - 0.05f) << "starts from its current value, no jump";
    // The second fade-in must still end at exactly 1, though it began partway and cut off a
    // running fade-out.
    Seconds(1.05f);
    EXPECT_EQ(group->GetAlpha(), 1);
    Game::GameController::NotifyEndDiving();
    Seconds(1.05f);
    EXPECT_EQ(group->GetAlpha(), 0);
}

TEST_F(DepthDisplay, DepthScaleFadesLinesAtTheEdgesAndAroundTheCentre) {
    // Strip 100 high, both zones start fading at 15% and are clear within 5%.
    auto zones = Game::DepthMoverUI::MakeAlphaZones(100, {}, {});
    struct Case {
        float y, alpha;
    };
    // At y = -40 a line is 10 from the end, halfway between clear (5) and full (15), hence 0.5.
    // The centre is narrower: 5 away from it a line is already at half, while 5 away from an end
    // it is still at 0.
    for (Case c : {Case{-50, 0}, Case{-45, 0}, Case{-40, 0.5f}, Case{-35, 1}, Case{-20, 1}, Case{-5, 0.5f},
                   Case{0, 0}, Case{5, 0.5f}, Case{20, 1}, Case{40, 0.5f}, Case{50, 0}})
        EXPECT_NEAR(Game::DepthMoverUI::AlphaAt(zones, c.y), c.alpha, 1e-5f) << "y = " << c.y;
}

namespace {

struct DepthScale : DepthDisplay {
    // Builds a strip 100 high with `count` lines. With `_moveSpeed` 1 a line moves one unit per
    // unit of the diver, so the expected heights can be added up by hand.
    Game::DepthMoverUI* MakeScale(int count) {
        // Kept in a member because the lines are created from it later, in the first frame, after
        // this method has returned.
        lineTemplate_ = Resources::ParseTemplate("DepthLine", R"({
          "name": "DepthLine",
          "components": [{"$type": "sq.Image", "id": "img"},
                         {"$type": "Game.Scripts.Player.DepthMoverItemUI", "_image": {"$ref": "img"}}]
        })");
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("DepthScale");
        go->AddComponent<RectTransform>()->SetSizeDelta({20, 100});
        auto* mover = go->AddComponent<Game::DepthMoverUI>();
        std::string fields =
            R"({"_itemPrefab": {"$ref": "line"}, "_parent": {"$ref": "parent"}, "_moveSpeed": 1,
                                 "_itemsCount": )" +
            std::to_string(count) + "}";
        SetFields(mover, fields.c_str(), {{"line", lineTemplate_.get()}, {"parent", &go->transform()}});
        mover->Init(diverTransform);
        return mover;
    }
    // The height is relative to the strip's centre, so it runs from -50 to 50. An index past the
    // last line throws instead of reading garbage.
    static float LineY(Game::DepthMoverUI* mover, size_t i) {
        return mover->Items().at(i).Get()->transform().localPosition().y;
    }
    // Moves the diver by `dy` and runs the display's frame.
    void Dive(float dy) {
        Vector3 p = diverTransform->position();
        diverTransform->SetPosition({p.x, p.y + dy, p.z});
        Step();
    }
    std::unique_ptr<Template> lineTemplate_;
};

}  // namespace

TEST_F(DepthScale, LinesAreSpreadOverTheStripAtTheEndOfTheFirstFrame) {
    Game::DepthMoverUI* mover = MakeScale(4);
    EXPECT_FALSE(mover->IsSetUp()) << "the strip's size is known only after the first layout";
    Step();
    ASSERT_TRUE(mover->IsSetUp());
    ASSERT_EQ(mover->Items().size(), 4u);
    // The spacing is 100 / 4 = 25, which puts the lines at -50, -25, 0 and 25. None sits at 50,
    // since a wrap by one strip height makes the top the same place as the bottom.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(LineY(mover, i), -50 + 25.0f * i);
    EXPECT_FLOAT_EQ(mover->Items()[2].Get()->GetAlpha(), 0) << "the centre line is faded out";
    EXPECT_FLOAT_EQ(mover->Items()[1].Get()->GetAlpha(), 1);
}

TEST_F(DepthScale, ASingleLineWrapsAroundTheStripBothWays) {
    Game::DepthMoverUI* mover = MakeScale(1);
    Step();
    ASSERT_EQ(mover->Items().size(), 1u);
    // The single line starts at -50 and follows the diver upward: -50 + 30 = -20.
    Dive(30);
    EXPECT_FLOAT_EQ(LineY(mover, 0), -20);
    Dive(60);  // 40: still inside
    // 40 + 20 = 60, and 60 - 100 = -40. The surplus beyond the edge is kept, so a wrap doesn't
    // shift the line against the diver.
    Dive(20);  // 60 is beyond the top: one strip down
    EXPECT_FLOAT_EQ(LineY(mover, 0), -40);
    // -40 - 15 = -55, and -55 + 100 = 45.
    Dive(-15);  // -55 is below the bottom: one strip up
    EXPECT_FLOAT_EQ(LineY(mover, 0), 45);
    EXPECT_NEAR(mover->Items()[0].Get()->GetAlpha(), 0, 1e-5f) << "inside the top zone's clear range";
}

TEST(UnderWaterEffect, BubblesPlayInWaterAndWhileSinkingOnly) {
    Engine::Reset();
    Game::UnderWaterEffect* effect = nullptr;
    ParticleSystem* particles = nullptr;
    {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("Bubbles");
        particles = go->AddComponent<ParticleSystem>();
        // Set so that the check after the scope proves something: the effect has to stop a system
        // that is asked to play from the start.
        particles->playOnAwake = true;
        effect = go->AddComponent<Game::UnderWaterEffect>();
        LocalIds ids{{"fx", particles}};
        const Json fields = Json::parse(R"({"_underWaterEffect": {"$ref": "fx"}})");
        // Fills the fields by hand, resolving "fx" through the local ids, because this test has no
        // fixture to do it.
        JsonReader reader(fields, "test", "Bubbles", &ids, effect);
        effect->VisitFields(reader);
    }
    EXPECT_FALSE(particles->isPlaying()) << "stopped at creation";
    using S = Game::Player::PlayerMotionStateType;
    struct Case {
        S state;
        bool playing;
    };
    // The rows alternate between playing and stopped, so each one needs a real switch and a
    // handler that ignores a state fails.
    for (Case c :
         {Case{S::InWater, true}, Case{S::None, false}, Case{S::Sinking, true}, Case{S::InGround, false}}) {
        Game::Player::OnMotionChanged().Invoke(c.state);
        EXPECT_EQ(particles->isPlaying(), c.playing) << static_cast<int>(c.state);
    }
    try {
        // 7 is none of the states in the table. The handler is called directly, and it must throw
        // with a message that mentions "type" rather than pick a default.
        effect->OnMotionChanged(static_cast<S>(7));
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("type"), std::string::npos) << e.what();
    }
    Engine::Reset();
}

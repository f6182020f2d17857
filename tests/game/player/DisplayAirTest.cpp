/*
 * Checks what the player sees of the air: the bar, the tank model and the low-air warning. The
 * displays are given a tank whose level the tests set directly, after which engine frames let them
 * react. The bar and the model pulse while air is low, whereas the warning also remembers what it
 * has shown and depends on the diver's state and number of deaths.
 */
#include "AirTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/player/Aqualung.h"
#include "game/player/DivingAirTankUI.h"
#include "game/player/LittleAirIndicatorUI.h"
#include "game/upgrades/ProgressBar.h"
#include "game/upgrades/ScaleAndColorComponent.h"

using namespace sq;
using namespace sq::test;
using Warning = Game::LittleAirIndicatorUI::LittleAirIndicatorState;

namespace {

// A tank of 10 on floor 1 of level 1 that the frames do not drain: SetAir puts it where a test
// wants it (full rate down to 3, then half rate).
struct AirDisplay : AirTest {
    void SetUp() override {
        AirTest::SetUp();
        Transform* probe = &GameObject::Create("Probe")->transform();
        probe->SetPosition({0, HeightOfFloor(1), 0});
        MakeGauge(probe);
        MakeLift();
        gauge->DoUpdate(kDt);
        // Kept apart from the fixture's own tank, which stays null here; Step would otherwise
        // drain it every frame.
        air = std::make_unique<Game::DivingAirTank>(gauge, lift, Game::DivingAirTankData{}, 0.3f, 0.5f, 1);
    }
    void SetAir(float value) {
        ASSERT_EQ(air->GetCurrentFloor(), 1);
        // Setting the capacity also fills the tank, so the drain below always starts from 10. For
        // a value of 2, 7 s at 1 per second reach 3, then (3 - 2) * 2 = 2 s at half rate reach 2.
        // No engine frame runs in between, so the displays do not get a frame at the full level.
        air->SetMaxCapacity(10);
        if (value >= 3) {
            air->DoUpdate(10 - value);
        } else {
            air->DoUpdate(7);
            air->DoUpdate((3 - value) * 2);
        }
        ASSERT_NEAR(air->CurrentCapacity(), value, 1e-4f);
    }
    // Adding 0.5 rounds to the nearest frame, since a product such as 0.3 * 60 may fall just under
    // 18 and would be cut to 17.
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

    std::unique_ptr<Game::DivingAirTank> air;
};

}  // namespace

TEST_F(AirDisplay, AirBarAndTankModelShowTheFractionAndPulseWhileLow) {
    GameObject* barGO = nullptr;
    GameObject* tankGO = nullptr;
    Image* fill = nullptr;
    MeshRenderer* renderer = nullptr;
    Game::ScaleAndColorComponent* barPulse = nullptr;
    Game::ScaleAndColorComponent* tankPulse = nullptr;
    {
        // Awake waits until this block closes, by which time the references between the components
        // are in place.
        Engine::ConstructionScope scope;
        barGO = GameObject::Create("AirBar");
        fill = GameObject::Create("Fill", &barGO->transform())->AddComponent<Image>();
        auto* bar = barGO->AddComponent<Game::ProgressBar>();
        SetFields(bar, R"({"_fillImage": {"$ref": "fill"}})", {{"fill", fill}});
        barPulse = barGO->AddComponent<Game::ScaleAndColorComponent>();
        // Both pulses share these settings, so they must start and stop at the same air level, 0.3
        // of the tank.
        const char* pulseFields =
            R"({"_startChangeColor": 0.3, "_maxScale": [2, 2, 2], "_dangerColor": "#FF0000"})";
        SetFields(barPulse, pulseFields, {});
        auto* barUI = barGO->AddComponent<Game::DivingAirTankUI>();
        SetFields(barUI, R"({"_progressBar": {"$ref": "bar"}, "_scaleAndColorComponent": {"$ref": "pulse"}})",
                  {{"bar", bar}, {"pulse", barPulse}});
        barUI->Init(air.get());

        tankGO = GameObject::Create("Aqualung");
        renderer = tankGO->AddComponent<MeshRenderer>();
        tankPulse = tankGO->AddComponent<Game::ScaleAndColorComponent>();
        SetFields(tankPulse, pulseFields, {});
        auto* model = tankGO->AddComponent<Game::Aqualung>();
        SetFields(model, R"({"_scaleAndColorComponent": {"$ref": "pulse"}, "_renderer": {"$ref": "mesh"}})",
                  {{"pulse", tankPulse}, {"mesh", renderer}});
        model->Init(air.get());
    }

    Seconds(0.1f);
    EXPECT_EQ(fill->GetFillAmount(), 1);
    EXPECT_FALSE(barPulse->IsScaling());
    EXPECT_FALSE(tankPulse->IsScaling());

    SetAir(2);
    // Long enough for the scale and colour to have moved visibly away from rest.
    Seconds(0.3f);
    EXPECT_NEAR(fill->GetFillAmount(), 0.2f, 1e-5f);
    EXPECT_TRUE(barPulse->IsScaling());
    EXPECT_TRUE(tankPulse->IsScaling());
    EXPECT_GT(tankGO->transform().localScale().x, 1.01f);
    // Green is the channel to watch: white to red takes it from 1 to 0, while red stays at 1
    // throughout.
    EXPECT_LT(renderer->material.color.g, 0.99f) << "the tank model turns towards the danger colour";

    air->Refill();
    Seconds(0.1f);
    EXPECT_EQ(fill->GetFillAmount(), 1);
    EXPECT_FALSE(barPulse->IsScaling());
    EXPECT_FALSE(tankPulse->IsScaling());
    // The pulse is cut off part way, so exact white and unit scale show that the resting look is
    // restored and not just left where it stopped.
    EXPECT_EQ(renderer->material.color, Color::white());
    EXPECT_EQ(tankGO->transform().localScale(), Vector3::one());
}

namespace {

struct LittleAir : AirDisplay {
    void SetUp() override {
        AirDisplay::SetUp();
        // A diver in the water with few deaths is the case that gets warned, so the tests start
        // from there.
        MakeDiver({0, -15, 0});
        diver->ChangeMotion(State::InWater);
        // Lasts to the end of SetUp, so the warning has its icon and its Init before Awake runs.
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("LittleAir");
        icon = GameObject::Create("Icon", &go->transform());
        warning = go->AddComponent<Game::LittleAirIndicatorUI>();
        SetFields(warning, R"({"_iconGO": {"$ref": "icon"}, "_maxSize": [1.5, 1.5, 1.5]})", {{"icon", icon}});
        warning->Init(&Statistics(), air.get(), diver);
    }
    GameObject* icon = nullptr;
    Game::LittleAirIndicatorUI* warning = nullptr;
};

}  // namespace

TEST_F(LittleAir, FirstWarningPulsesThreeTimesAndComesBackOnlyAfterTheAirRoseAbove30Percent) {
    Seconds(0.1f);
    EXPECT_FALSE(icon->activeSelf()) << "cleared at creation";
    // Exactly 30% already counts as low.
    SetAir(3);
    Seconds(0.1f);
    EXPECT_EQ(warning->State(), Warning::First);
    EXPECT_TRUE(icon->activeSelf());
    // Together with the 0.1 s before, this is 2.9 s, just inside the three pulses; the next 0.3 s
    // go past their end.
    Seconds(2.8f);
    EXPECT_TRUE(icon->activeSelf()) << "three pulses of 1 s";
    Seconds(0.3f);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(warning->State(), Warning::None);
    EXPECT_EQ(icon->transform().localScale(), Vector3::one());
    SetAir(2);
    Seconds(1);
    EXPECT_FALSE(icon->activeSelf()) << "not again while the air stays low";

    SetAir(3.5f);
    // The warning needs a frame at 35% to notice the rise; without it the next drop would look
    // like one long low spell.
    Seconds(0.1f);
    SetAir(2.5f);
    Seconds(0.1f);
    EXPECT_EQ(warning->State(), Warning::First) << "again after the air rose above 30%";
}

TEST_F(LittleAir, SecondWarningPulsesUntilTheAirRisesOrRunsOut) {
    SetAir(1);
    Seconds(0.1f);
    EXPECT_EQ(warning->State(), Warning::Second) << "at 10% straight to the second warning";
    // Far longer than the 3 s of a first warning, which shows that the second has no such limit.
    Seconds(10);
    EXPECT_TRUE(icon->activeSelf());
    SetAir(2);
    Seconds(0.1f);
    EXPECT_EQ(warning->State(), Warning::First)
        << "between 10% and 30% the first warning, never shown yet, takes over";
    SetAir(0.5f);
    Seconds(0.1f);
    EXPECT_EQ(warning->State(), Warning::Second);
    SetAir(4);
    Seconds(0.1f);
    EXPECT_EQ(warning->State(), Warning::None);
    EXPECT_FALSE(icon->activeSelf());

    SetAir(0.5f);
    Seconds(0.1f);
    ASSERT_EQ(warning->State(), Warning::Second);
    // The event is raised by hand and no frame follows, so the warning must end inside the call,
    // although the tank still holds 5%.
    Game::DivingAirTank::OnEndAir().Invoke();
    EXPECT_EQ(warning->State(), Warning::None);
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(LittleAir, OnlyBeginnersUnderWaterAreWarned) {
    struct Case {
        int dieCount;
        State motion;
        bool warned;
    };
    // Three deaths is the last count still warned and four the first that is not. The other two
    // rows have no deaths, so there the diver's motion alone holds the warning back.
    for (Case c : {Case{3, State::InWater, true}, Case{4, State::InWater, false},
                   Case{0, State::Sinking, false}, Case{0, State::InGround, false}}) {
        // Half a tank for a few frames ends the previous row's warning, so that each row starts
        // without one.
        SetAir(5);
        Seconds(0.1f);
        // Deaths and motion are set before the air drops, so the warning meets the row's
        // conditions on the first low frame.
        Statistics().PlayerDieCount = c.dieCount;
        diver->ChangeMotion(c.motion);
        SetAir(1);
        Seconds(0.1f);
        EXPECT_EQ(icon->activeSelf(), c.warned)
            << "deaths " << c.dieCount << ", state " << static_cast<int>(c.motion);
    }
}

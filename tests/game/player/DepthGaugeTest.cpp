/*
 * Moves a bare transform past markers at -10, -20 and -30 and checks which floor the gauge reports
 * and how often it announces a change.
 */
#include "AirTestSupport.h"

using namespace sq;
using namespace sq::test;

namespace {

struct DepthGauge : AirTest {
    void SetUp() override {
        AirTest::SetUp();
        diverTransform = &GameObject::Create("Diver")->transform();
        MakeGauge(diverTransform);
        ASSERT_NE(gauge, nullptr);
        changed_ = gauge->OnCurrentFloorChanged.Connect([this] { ++changes; });
    }
    int FloorAt(float y) {
        // The sideways values 3 and 7 stay fixed; height alone decides the floor.
        diverTransform->SetPosition({3, y, 7});
        gauge->DoUpdate(kDt);
        return gauge->CurrentFloor();
    }
    Transform* diverTransform = nullptr;
    int changes = 0;
    ScopedConnection changed_;
};

}  // namespace

TEST_F(DepthGauge, FloorIsTheCountOfMarkersNotBelowTheDiver) {
    struct Case {
        float y;
        int floor;
    };
    // A diver exactly at a marker's height is already on the floor below it.
    for (Case c : {Case{5, 0}, Case{-9.99f, 0}, Case{-10, 1}, Case{-15, 1}, Case{-20, 2}, Case{-29.9f, 2},
                   Case{-30, 3}, Case{-500, 3}, Case{0, 0}})
        EXPECT_EQ(FloorAt(c.y), c.floor) << "y = " << c.y;
}

TEST_F(DepthGauge, AnnouncesOnlyRealChanges) {
    FloorAt(5);
    EXPECT_EQ(changes, 0) << "floor 0 is where it starts";
    FloorAt(-12);
    FloorAt(-14);
    EXPECT_EQ(changes, 1);
    FloorAt(-35);
    EXPECT_EQ(gauge->CurrentFloor(), 3) << "skipping a floor in one frame";
    EXPECT_EQ(changes, 2);
    // Rising from floor 3 to 0 in one update counts as one change, just like the descent.
    FloorAt(1);
    EXPECT_EQ(changes, 3);
}

TEST_F(DepthGauge, DoesNothingBeforeInit) {
    AirTest::MakeGauge(nullptr);  // a second gauge without a diver
    // Assigning drops the connection to the first gauge, and MakeGauge has already pointed the
    // fixture at the second.
    changed_ = gauge->OnCurrentFloorChanged.Connect([this] { ++changes; });
    // At -25 a gauge that followed the diver would report floor 2.
    diverTransform->SetPosition({0, -25, 0});
    gauge->DoUpdate(kDt);
    EXPECT_EQ(gauge->CurrentFloor(), 0);
    EXPECT_EQ(changes, 0);
}

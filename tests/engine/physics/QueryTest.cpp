// Raycasts and overlap queries: shapes, filters, and what the registry lets them see.
#include "PhysicsFixture.h"

#include <map>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeInfo.h"

using namespace sq;
using namespace sq::test;

namespace {

struct Query : PhysicsTest {};

// build runs inside the test body rather than when the table is filled, so the collider is created
// after SetUp has reset the engine. For a miss only distance is looked at and normal stays empty.
struct RayCase {
    const char* name;
    std::function<void()> build;  // one collider named "target"
    Vector3 origin, direction;
    float maxDistance;
    float distance;  // < 0: no hit
    Vector3 normal;
};

// Rotation and scale are set before the collider is added. TurnedBox: the 4 x 2 x 2 box turned 90
// degrees about z is 2 wide in x, so a ray from x = -5 travels 5 - 1 = 4. ScaledBox: size 1 at
// scale 2 gives the same half width of 1.
void Box(Vector3 at, Vector3 size, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
    GameObject* go = MakeObject("target", at);
    go->transform().SetEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    AddBox(go, size);
}

// direction picks the long axis: 0 is x, 1 is y. The height of 4 includes the caps, so the tip is
// 2 from the centre and a ray from 5 away hits after 3. The side is at the radius of 0.5, which
// gives 4.5 and lets a ray at z = 0.6 pass.
void Capsule(int direction) {
    auto* c = MakeObject("target", {0, 0, 0})->AddComponent<CapsuleCollider>();
    c->SetHeight(4);
    c->SetDirection(direction);
}

// clang-format off
const RayCase kRays[] = {
    {"BoxFace", [] { Box({0, 0, 0}, {2, 2, 2}); }, {-5, 0, 0}, {1, 0, 0}, 100, 4, {-1, 0, 0}},
    {"TurnedBox", [] { Box({0, 0, 0}, {4, 2, 2}, {0, 0, 90}); }, {-5, 0, 0}, {1, 0, 0}, 100, 4, {-1, 0, 0}},
    {"ScaledBox", [] { Box({0, 0, 0}, {1, 1, 1}, {}, {2, 1, 1}); }, {-5, 0, 0}, {1, 0, 0}, 100, 4, {-1, 0, 0}},
    {"BoxTopFromAbove", [] { Box({3, 0, 0}, {2, 2, 2}); }, {3.5f, 10, 0.5f}, {0, -2, 0}, 100, 9, {0, 1, 0}},
    {"Sphere", [] { AddSphere(MakeObject("target", {0, 0, 0}), 1); }, {0, 5, 0}, {0, -1, 0}, 100, 4, {0, 1, 0}},
    {"CapsuleCap", [] { Capsule(1); }, {0, 5, 0}, {0, -1, 0}, 100, 3, {0, 1, 0}},
    {"CapsuleSide", [] { Capsule(1); }, {-5, 1, 0}, {1, 0, 0}, 100, 4.5f, {-1, 0, 0}},
    {"CapsuleAlongX", [] { Capsule(0); }, {-5, 0, 0}, {1, 0, 0}, 100, 3, {-1, 0, 0}},
    {"Controller", [] { AddController(MakeObject("target", {0, -1, 0})); }, {0, 0, -5}, {0, 0, 1}, 100, 4.5f,
     {0, 0, -1}},
    {"PointingAway", [] { Box({0, 0, 0}, {2, 2, 2}); }, {-5, 0, 0}, {-1, 0, 0}, 100, -1, {}},
    {"TooShort", [] { Box({0, 0, 0}, {2, 2, 2}); }, {-5, 0, 0}, {1, 0, 0}, 3.9f, -1, {}},
    {"StartsInside", [] { Box({0, 0, 0}, {2, 2, 2}); }, {0.5f, 0, 0}, {1, 0, 0}, 100, -1, {}},
    {"StartsInsideSphere", [] { AddSphere(MakeObject("target", {0, 0, 0}), 1); }, {0, 0.5f, 0}, {0, 1, 0}, 100,
     -1, {}},
    {"PassesBeside", [] { Capsule(1); }, {-5, 0, 0.6f}, {1, 0, 0}, 100, -1, {}},
};
// clang-format on

struct Ray : Query, ::testing::WithParamInterface<RayCase> {};

TEST_P(Ray, HitsTheNearestSurfaceOfEachShape) {
    const RayCase& c = GetParam();
    c.build();
    RaycastHit hit;
    bool any = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
    // A ray that starts inside a shape counts as a miss, as does one that ends short: 3.9 against
    // a face at 4.
    ASSERT_EQ(any, c.distance >= 0);
    if (!any) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_THAT(hit.normal, Near(c.normal, 1e-4f));
    // The direction need not be of unit length: BoxTopFromAbove passes (0, -2, 0) and still gets
    // 10 - 1 = 9 as its distance in world units.
    EXPECT_THAT(hit.point, Near(c.origin + c.direction.normalized() * c.distance, 1e-4f));
    EXPECT_EQ(hit.transform()->gameObject().name(), "target");
}

INSTANTIATE_TEST_SUITE_P(Shapes, Ray, ::testing::ValuesIn(kRays),
                         [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST_F(Query, RaycastFindsTheNearestAndRaycastAllEveryHitInOrder) {
    // Created out of order, so that the first one created is not the nearest. The front faces are
    // at 7.5, 1.5 and 4.5, and the limit of 7 below leaves out box8.
    for (float x : {8.0f, 2.0f, 5.0f})
        AddBox(MakeObject("box" + std::to_string(int(x)), {x, 0, 0}), {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.transform()->gameObject().name(), "box2");
    auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 7);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].transform()->gameObject().name(), "box2");
    EXPECT_EQ(all[1].transform()->gameObject().name(), "box5");
}

TEST_F(Query, LayerMaskAndTriggerChoiceFilterWhatIsHit) {
    GameObject* zone = MakeObject("zone", {2, 0, 0});
    AddBox(zone, {1, 1, 1}, true);
    GameObject* wall = MakeObject("wall", {4, 0, 0});
    AddBox(wall, {1, 1, 1});
    wall->layer = 9;
    // Gives the name of the first collider hit, or none. mask holds one bit per layer; q decides
    // about triggers, and UseGlobal leaves that to the SetQueriesHitTriggers setting, which starts
    // as true.
    auto first = [](int mask, QueryTriggerInteraction q) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, mask, q)
                   ? hit.transform()->gameObject().name()
                   : std::string("none");
    };
    using Q = QueryTriggerInteraction;
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::UseGlobal), "zone");
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::Ignore), "wall");
    EXPECT_EQ(first(1 << 9, Q::Collide), "wall");
    // The mask leaves out the wall on layer 9 and Ignore leaves out the zone.
    EXPECT_EQ(first(1 << 0, Q::Ignore), "none");
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::UseGlobal), "wall");
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::Collide), "zone");
    wall->layer = Physics::kIgnoreRaycastLayer;
    Physics::SyncTransforms();
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::Ignore), "none");
}

TEST_F(Query, SeesCollidersAsTheyAreEnabledReshapedAndSynced) {
    GameObject* go = MakeObject("box", {3, 0, 0});
    BoxCollider* box = AddBox(go, {1, 1, 1});
    auto distance = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit) ? hit.distance : -1.0f;
    };
    EXPECT_FLOAT_EQ(distance(), 2.5f);
    box->SetEnabled(false);
    EXPECT_FLOAT_EQ(distance(), -1);
    box->SetEnabled(true);
    go->SetActive(false);
    EXPECT_FLOAT_EQ(distance(), -1);
    go->SetActive(true);
    // Enabling, activating and resizing count in the very next query, while a moved transform is
    // followed by a step or by SyncTransforms before it is queried. With the box at 3, a width of
    // 3 puts its face at 3 - 1.5 = 1.5.
    box->SetSize({3, 1, 1});
    EXPECT_FLOAT_EQ(distance(), 1.5f);
    go->transform().SetPosition({6, 0, 0});
    Frames(1);  // each step reads the transforms
    EXPECT_FLOAT_EQ(distance(), 4.5f);
    go->transform().SetPosition({10, 0, 0});
    Physics::SyncTransforms();
    EXPECT_FLOAT_EQ(distance(), 8.5f);
}

// Nearest distances to the origin: ball 1.4 - 0.5 = 0.9, post 1.2 - 0.5 = 0.7, diver 0.9, and zone
// contains the centre. corner comes no closer than (0.9, 0.9), which is 1.27 away, and so is out.
TEST_F(Query, OverlapSphereListsWhatTouchesItInCreationOrder) {
    AddSphere(MakeObject("ball", {1.4f, 0, 0}), 0.5f);
    AddBox(MakeObject("far", {5, 0, 0}), {1, 1, 1});
    AddBox(MakeObject("zone", {0, 0, 0}), {4, 4, 4}, true);
    MakeObject("post", {0, 0, 1.2f})->AddComponent<CapsuleCollider>();
    AddController(MakeObject("diver", {-1.4f, -1, 0}));
    AddBox(MakeObject("corner", {1.4f, 1.4f, 0}), {1, 1, 1});  // bounds overlap, the box does not
    auto names = [](const std::vector<Collider*>& cs) {
        Strings out;
        for (Collider* c : cs)
            out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1)), (Strings{"ball", "zone", "post", "diver"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        (Strings{"ball", "post", "diver"}));
}

// Reads component fields from a table, as content does.
class TableReader : public FieldVisitor {
public:
    // Only bool and Vector3 fields are served. The other overloads do nothing, so those fields
    // keep the component's values.
    std::map<std::string, Vector3> vectors;
    std::map<std::string, bool> flags;
    bool IsReading() const override { return true; }
    void Field(std::string_view n, bool& v) override { Take(flags, n, v); }
    void Field(std::string_view, int32_t&) override {}
    void Field(std::string_view, int64_t&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view n, Vector3& v) override { Take(vectors, n, v); }
    void Field(std::string_view, Quaternion&) override {}
    void Field(std::string_view, Color&) override {}
    void ObjectField(std::string_view, Object*&, bool (*)(Object*)) override {}
    bool BeginObject(std::string_view) override { return false; }
    void EndObject() override {}
    bool BeginArray(std::string_view, size_t&) override { return false; }
    void EndArray() override {}

private:
    template <class M, class T>
    static void Take(const M& m, std::string_view n, T& v) {
        // A name missing from the table leaves v as it was. The key is copied into a std::string
        // because this map's find does not take a string_view.
        if (auto it = m.find(std::string(n)); it != m.end()) v = it->second;
    }
};

TEST_F(Query, ContentNamesTheTypesAndItsFieldsTakeEffectAtOnce) {
    RegisterPhysicsTypes();
    const TypeInfo* type = TypeRegistry::Find("sq.BoxCollider");
    ASSERT_NE(type, nullptr);
    auto* box = static_cast<Collider*>(MakeObject("box", {3, 0, 0})->AddComponent(*type));
    EXPECT_FLOAT_EQ(box->bounds().size().x, 1);
    TableReader reader;
    // The box centre moves to 3 - 1 = 2 and its half width becomes 1.5, so the ray hits at 0.5.
    // With only one of the two fields applied it would hit at 1.5. No frame runs in between.
    reader.vectors = {{"size", {3, 1, 1}}, {"center", {-1, 0, 0}}};
    reader.flags = {{"isTrigger", true}};
    box->VisitFields(reader);
    EXPECT_TRUE(box->isTrigger());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_FLOAT_EQ(hit.distance, 0.5f);
    for (const char* name : {"sq.SphereCollider", "sq.CapsuleCollider",
                             "sq.CharacterController", "sq.Rigidbody"})
        EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
}

struct ClosestCase {
    const char* name;
    std::function<Collider*()> build;
    Vector3 point, expected;
};

// The long side of 4 lies along z after the turn, so the surface is 1 away in x and 2 away in z.
Collider* TurnedBox() {
    GameObject* go = MakeObject("b", {0, 0, 0});
    go->transform().SetEulerAngles({0, 90, 0});
    return AddBox(go, {4, 2, 2});
}

// A sphere stays a sphere under uneven scale: the factor 2 gives a radius of 1 in y too, where the
// scale is 1.
Collider* ScaledSphere() {
    GameObject* go = MakeObject("s", {0, 0, 0});
    go->transform().SetLocalScale({2, 1, 1});
    return AddSphere(go, 0.5f);
}

// The tip is at x = 2 and the side at the radius of 0.5, also above x = 1, where the straight part
// still runs.
Collider* CapsuleAlongX() {
    auto* c = MakeObject("c", {0, 0, 0})->AddComponent<CapsuleCollider>();
    c->SetHeight(4);
    c->SetDirection(0);
    return c;
}

// The centre is relative to the object: (1, 0, 0) + (0, 2, 0) puts the top at y = 3.
Collider* OffsetBox() {
    auto* b = AddBox(MakeObject("b", {1, 0, 0}), {2, 2, 2});
    b->SetCenter({0, 2, 0});
    return b;
}

// clang-format off
const ClosestCase kClosest[] = {
    {"TurnedBoxSide", TurnedBox, {5, 0, 0}, {1, 0, 0}},
    {"TurnedBoxEnd", TurnedBox, {0, 0, 5}, {0, 0, 2}},
    {"ScaledSphere", ScaledSphere, {0, 3, 0}, {0, 1, 0}},
    {"CapsuleEnd", CapsuleAlongX, {5, 0, 0}, {2, 0, 0}},
    {"CapsuleSide", CapsuleAlongX, {1, 3, 0}, {1, 0.5f, 0}},
    {"InsideBox", [] { return static_cast<Collider*>(AddBox(MakeObject("b", {}), {2, 2, 2})); }, {0.5f, -0.5f, 0.2f},
     {0.5f, -0.5f, 0.2f}},
    {"OffsetCentre", OffsetBox, {1, 10, 0}, {1, 3, 0}},
};
// clang-format on

struct Closest : Query, ::testing::WithParamInterface<ClosestCase> {};

// A point inside the shape is returned unchanged, as InsideBox expects.
TEST_P(Closest, IsOnTheShapeInItsWorldPose) {
    Collider* c = GetParam().build();
    EXPECT_THAT(c->ClosestPoint(GetParam().point), Near(GetParam().expected, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Closest, ::testing::ValuesIn(kClosest),
                         [](const ::testing::TestParamInfo<ClosestCase>& info) { return info.param.name; });

TEST_F(Query, BoundsOfATurnedBoxEncloseItsCorners) {
    GameObject* go = MakeObject("b", {1, 2, 3});
    go->transform().SetEulerAngles({0, 45, 0});
    Bounds b = AddBox(go, {2, 2, 2})->bounds();
    EXPECT_THAT(b.center, Near(Vector3{1, 2, 3}, 1e-5f));
    // A corner of a square of half width 1 turned 45 degrees lies cos 45 + sin 45 = 1.41421 out in
    // x or z; the height is not affected.
    EXPECT_THAT(b.extents, Near(Vector3{1.41421f, 1, 1.41421f}, 1e-4f));
}

}  // namespace

/*
 * Checks ReadJson and WriteJson against each other and against the JSON forms people write by
 * hand, with one struct that has a field of many kinds. JsonFieldsTest::Read turns text into a
 * fresh Everything and hands back both the struct and ReadJson's verdict. Tests of bad input match
 * the captured error line, which names document, object and field path, and then look at what the
 * fields still hold. The polymorphic tests use TestSettings instead, and some compare
 * Object::LiveCount before and after so that a condition object left behind shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"
#include "tests/engine/resources/ResourceTestTypes.h"

namespace sq::test {
namespace {

// The member initializers are the code defaults that absent, null and rejected members are
// measured against. Visit serves reading and writing alike, so the strings in it are the JSON
// keys; a member without a line there takes no part in either direction, and the whole-document
// comparisons would not notice it.
struct Everything {
    bool flag = false;
    int32_t i32 = 0;
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    std::string s = "default";
    Vector2 v2;
    Vector3 v3;
    Quaternion q;
    Color color;
    Mood mood = Mood::Calm;
    Stats stats;
    std::vector<Stats> list;
    std::vector<int32_t> numbers;
    AnimationCurve curve;
    SpriteRef icon;
    void Visit(FieldVisitor& v) {
        v("flag", flag);
        v("i32", i32);
        v("i64", i64);
        v("f", f);
        v("d", d);
        v("s", s);
        v("v2", v2);
        v("v3", v3);
        v("q", q);
        v("color", color);
        v("mood", mood);
        v("stats", stats);
        v("list", list);
        v("numbers", numbers);
        v("curve", curve);
        v("icon", icon);
    }
};

class JsonFieldsTest : public ResourcesFixture {
protected:
    // Json::parse runs before ReadJson, so the text must be valid JSON and the tests vary its
    // content alone. "Doc.json" and "Thing" are the names that error lines begin with, as in
    // "Resources: Doc.json: Thing: ".
    Everything Read(const std::string& text, bool* ok = nullptr) {
        Everything e;
        bool clean = ReadJson(Json::parse(text), e, "Doc.json", "Thing");
        if (ok) *ok = clean;
        return e;
    }
};

TEST_F(JsonFieldsTest, WriterAndReaderRoundTripEveryKindOfField) {
    Everything in;
    in.flag = true;
    in.i32 = -7;
    // Far outside the 32-bit range, so narrowing anywhere on the way would change it.
    in.i64 = -9000000000123LL;
    // Widened to double, 0.1f prints as 0.10000000149011612. The search for "f":0.1 with its
    // trailing comma fails if the writer does that.
    in.f = 0.1f;
    // A third has no finite binary form, so the exact comparison below holds only if enough digits
    // are written to restore the same double.
    in.d = 1.0 / 3.0;
    // Holds a two-byte UTF-8 letter and double quotes, so both multi-byte text and escaping have
    // to survive the trip.
    in.s = "Tauchgang \xC3\xBC \"quoted\"";
    in.v2 = {1.5f, -2};
    in.v3 = {0.3f, 4, -5e-7f};
    in.q = Quaternion::Euler(10, 20, 30);
    in.color = {0.2f, 0.4f, 0.6f, 0.8f};
    in.mood = Mood::Angry;
    in.stats = {5, 2.25f};
    in.list = {{1, 0.1f}, {2, 0.2f}};
    in.numbers = {3, 1, 2};
    // The middle key has different tangents on its two sides, 1 coming in and -1 going out. The
    // samples at 0.2 and 0.7 below fall in the segments on either side of it, so exchanged or lost
    // tangents change the result.
    in.curve = AnimationCurve({{0, 0}, {0.5f, 2, 1, -1}, {1, 1}});
    in.icon = {"Icons/Coin"};

    Json written = WriteJson(in);
    std::string text = written.dump();
    EXPECT_NE(text.find("\"f\":0.1,"), std::string::npos)
        << "floats are written in their shortest form: " << text;

    bool ok = false;
    Everything out = Read(text, &ok);
    EXPECT_TRUE(ok) << Errors();
    EXPECT_EQ(out.flag, in.flag);
    EXPECT_EQ(out.i32, in.i32);
    EXPECT_EQ(out.i64, in.i64);
    EXPECT_EQ(out.f, in.f);
    EXPECT_EQ(out.d, in.d);
    EXPECT_EQ(out.s, in.s);
    EXPECT_EQ(out.v2, in.v2);
    EXPECT_EQ(out.v3, in.v3);
    EXPECT_EQ(out.q.x, in.q.x);
    EXPECT_EQ(out.q.w, in.q.w);
    EXPECT_EQ(out.color, in.color);
    EXPECT_EQ(out.mood, Mood::Angry);
    EXPECT_EQ(out.stats, in.stats);
    EXPECT_EQ(out.list, in.list);
    EXPECT_EQ(out.numbers, in.numbers);
    ASSERT_EQ(out.curve.length(), 3);
    for (float t : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f})
        EXPECT_FLOAT_EQ(out.curve.Evaluate(t), in.curve.Evaluate(t)) << t;
    EXPECT_EQ(out.icon, in.icon);
    // Writing the result again covers what was not compared directly, such as the y and z of the
    // quaternion.
    EXPECT_EQ(WriteJson(out), written);
}

TEST_F(JsonFieldsTest, ReadsEachAuthoredForm) {
    struct Case {
        const char* json;
        std::function<void(const Everything&)> check;
    };
    // Each row sets just the members it names and must read without error. The alpha byte 80 is
    // 128, giving 128/255, while six digits give alpha 1. The object form with g alone leaves the
    // other channels at 1. The quaternion with w 2 has length 2 and is normalized to w 1. 2.0
    // counts as a whole number, and mood 2 is matched by enumerator value.
    const Case cases[] = {
        {R"({"color": "#FF000080"})",
         [](const Everything& e) { EXPECT_EQ(e.color, Color(1, 0, 0, 128 / 255.0f)); }},
        {R"({"color": "#00ff00"})", [](const Everything& e) { EXPECT_EQ(e.color, Color(0, 1, 0, 1)); }},
        {R"({"color": {"g": 0.5}})", [](const Everything& e) { EXPECT_EQ(e.color, Color(1, 0.5f, 1, 1)); }},
        {R"({"v3": [1, 2, 3], "v2": [4, 5]})",
         [](const Everything& e) {
             EXPECT_EQ(e.v3, Vector3(1, 2, 3));
             EXPECT_EQ(e.v2, Vector2(4, 5));
         }},
        {R"({"v3": {"y": 5}})", [](const Everything& e) { EXPECT_EQ(e.v3, Vector3(0, 5, 0)); }},
        {R"({"q": {"euler": [0, 90, 0]}})",
         [](const Everything& e) {
             // Compared as an angle with a tolerance, because building the rotation involves
             // rounding.
             EXPECT_NEAR(Quaternion::Angle(e.q, Quaternion::Euler(0, 90, 0)), 0, 1e-3);
         }},
        {R"({"q": {"x": 0, "y": 0, "z": 0, "w": 2}})",
         [](const Everything& e) { EXPECT_FLOAT_EQ(e.q.w, 1); }},
        {R"({"i32": 2.0, "i64": 12345678901234})",
         [](const Everything& e) {
             EXPECT_EQ(e.i32, 2);
             EXPECT_EQ(e.i64, 12345678901234LL);
         }},
        {R"({"mood": 2})", [](const Everything& e) { EXPECT_EQ(e.mood, Mood::Angry); }},
        {R"({"curve": {"keys": [{"time": 1, "value": 10}, {"time": 0, "value": 0}]}})",
         [](const Everything& e) {
             ASSERT_EQ(e.curve.length(), 2);
             EXPECT_EQ(e.curve[0].time, 0) << "keys are sorted by time";
             // The missing tangents are alike on both keys, so the midpoint is the mean of 0 and
             // 10. Time 2 lies past the last key and gives that key's value.
             EXPECT_FLOAT_EQ(e.curve.Evaluate(0.5f), 5);
             EXPECT_FLOAT_EQ(e.curve.Evaluate(2), 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        bool ok = false;
        Everything e = Read(c.json, &ok);
        EXPECT_TRUE(ok) << Errors();
        c.check(e);
    }
}

TEST_F(JsonFieldsTest, AbsentAndNullMembersKeepTheCodeDefaults) {
    // The written form of an untouched object stands in for a member by member comparison. The
    // temporary unique_ptr lives until the end of the statement, long enough for WriteJson to use
    // the object.
    const Json defaults = WriteJson(*std::make_unique<Everything>());
    // The second text puts null on many kinds of field and adds a key that Visit never names.
    // Neither counts as an error, so ok must still come back true.
    for (const char* text :
         {"{}", R"({"i32": null, "s": null, "v3": null, "stats": null, "list": null, "q": null,
                                       "color": null, "curve": null, "unknown": 5})"}) {
        SCOPED_TRACE(text);
        bool ok = false;
        Everything e = Read(text, &ok);
        EXPECT_TRUE(ok) << Errors();
        EXPECT_EQ(WriteJson(e), defaults);
    }
}

TEST_F(JsonFieldsTest, WrongKindsNameDocumentObjectAndFieldAndLeaveTheFieldAlone) {
    struct Case {
        const char* json;
        const char* expected;  // in the error line
    };
    // The expected text may be just the start of the message, since it is searched for within the
    // line. 3000000000 is above the 32-bit maximum of 2147483647, and 1e300 is far above the
    // 64-bit one, so these fail on range and not on kind. The v3.x, curve and icon rows check that
    // the path reaches the inner member.
    const Case cases[] = {
        {R"({"i32": "seven"})", "field 'i32': expected a whole number, found a string"},
        {R"({"i32": 2.5})", "field 'i32': expected a whole number"},
        {R"({"i32": 3000000000})", "field 'i32': the number is out of range"},
        {R"({"i64": 1e300})", "field 'i64': the number is out of range"},
        {R"({"flag": 1})", "field 'flag': expected true or false"},
        {R"({"f": "fast"})", "field 'f': expected a number"},
        {R"({"s": 5})", "field 's': expected a string"},
        {R"({"v3": [1, 2]})", "field 'v3': expected 3 numbers, found 2"},
        {R"({"v3": {"x": "a"}})", "field 'v3.x': expected a number"},
        {R"({"color": "#GG0000"})", "field 'color': expected a colour"},
        {R"({"q": {"x": 1}})", "field 'q': a quaternion needs x, y, z and w"},
        {R"({"q": [0, 0, 0, 0]})", "field 'q': the quaternion has no length"},
        {R"({"stats": 5})", "field 'stats': expected an object, found a number"},
        {R"({"numbers": {"a": 1}})", "field 'numbers': expected an array"},
        {R"({"curve": {"keys": [{"time": "late"}]}})", "field 'curve.keys[0].time': expected a number"},
        {R"({"icon": {"name": 3}})", "field 'icon.name': expected a string"},
    };
    const Json defaults = WriteJson(*std::make_unique<Everything>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this, a message left by an earlier row could satisfy the check for this one.
        log_->Clear();
        // Starts at the opposite of the expected result, so a Read that never set it would be
        // noticed.
        bool ok = true;
        Everything e;
        // Bad values must come back as log lines and a false result, not as exceptions.
        EXPECT_NO_THROW(e = Read(c.json, &ok));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(log_->Contains(std::string("Resources: Doc.json: Thing: ") + c.expected, LogType::Error))
            << Errors();
        Json after = WriteJson(e);
        // The curve row is left out because its keys array is valid and just the time inside it is
        // bad, so the curve need not end up equal to its default.
        if (std::string(c.json).find("curve") == std::string::npos) {
            EXPECT_EQ(after, defaults);
        }
    }
}

TEST_F(JsonFieldsTest, OneBadElementDoesNotStopTheRest) {
    bool ok = true;
    Everything e = Read(R"({"list": [{"count": 2}, {"count": "x", "weight": 3}], "i32": 9})", &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log_->Contains("field 'list[1].count'", LogType::Error)) << Errors();
    ASSERT_EQ(e.list.size(), 2u);
    EXPECT_EQ(e.list[0].count, 2);
    // The fallback is per member, not per element: count "x" is refused and stays at the Stats
    // default of 1, while the weight of 3 beside it is still taken.
    EXPECT_EQ(e.list[1], (Stats{1, 3.0f}));
    EXPECT_EQ(e.i32, 9);
}

TEST_F(JsonFieldsTest, PolymorphicMembersTellAbsentFromNullFromPresent) {
    // Taken before any settings exist. Each block below destroys its settings at the closing
    // brace, and the unique_ptr members take their conditions with them, so the count has to
    // return to this value.
    size_t live = Object::LiveCount();
    {
        TestSettings s;
        EXPECT_TRUE(ReadJson(Json::parse("{}"), s, "S.json"));
        EXPECT_EQ(s.conditionSeen, Presence::Absent);
        EXPECT_NE(dynamic_cast<AlwaysCondition*>(s.condition.get()), nullptr)
            << "absent keeps the code default";
    }
    {
        TestSettings s;
        EXPECT_TRUE(ReadJson(Json::parse(R"({"condition": null})"), s, "S.json"));
        EXPECT_EQ(s.conditionSeen, Presence::Null);
        // Null clears the default that the member initializer made, whereas an absent member keeps
        // it.
        EXPECT_EQ(s.condition, nullptr);
    }
    {
        TestSettings s;
        // The short type name is accepted here, although the writer emits the full name with its
        // prefix.
        EXPECT_TRUE(
            ReadJson(Json::parse(R"({"condition": {"$type": "CountCondition", "needed": 3}})"), s, "S.json"));
        EXPECT_EQ(s.conditionSeen, Presence::Present);
        auto* c = dynamic_cast<CountCondition*>(s.condition.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->needed, 3);
    }
    EXPECT_EQ(Object::LiveCount(), live);
}

TEST_F(JsonFieldsTest, PolymorphicTypeErrorsKeepTheSlotAndLeakNothing) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The second row names a registered type that is not a Condition. The third names Condition
    // itself, which has a pure virtual method and so cannot be constructed.
    const Case cases[] = {
        {R"({"condition": {"$type": "Tests.Resources.Nope"}})",
         "field 'condition': unknown $type 'Tests.Resources.Nope'"},
        {R"({"condition": {"$type": "Tests.Resources.TestItem"}})",
         "field 'condition': $type 'Tests.Resources.TestItem' cannot be made here"},
        {R"({"condition": {"$type": "Tests.Resources.Condition"}})",
         "field 'condition': $type 'Tests.Resources.Condition' cannot be made here"},
        {R"({"condition": {"needed": 1}})", "field 'condition': needs a \"$type\""},
        {R"({"condition": 4})", "field 'condition': expected an object"},
    };
    size_t live = Object::LiveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log_->Clear();
        {
            TestSettings s;
            EXPECT_FALSE(ReadJson(Json::parse(c.json), s, "S.json", "Settings"));
            EXPECT_EQ(s.conditionSeen, Presence::Invalid);
            // The default condition must survive a failed read, so the slot is neither emptied nor
            // replaced.
            EXPECT_NE(dynamic_cast<AlwaysCondition*>(s.condition.get()), nullptr);
            EXPECT_TRUE(
                log_->Contains(std::string("Resources: S.json: Settings: ") + c.expected, LogType::Error))
                << Errors();
        }
        // Checked after the settings have gone out of scope, so whatever is still counted was left
        // behind by the failed read.
        EXPECT_EQ(Object::LiveCount(), live);
    }
}

TEST_F(JsonFieldsTest, PolymorphicListsKeepNullsDropBrokenElementsAndRoundTrip) {
    TestSettings s;
    // Four elements go in and three come out: the null is kept as an empty pointer, and the
    // unknown type is dropped. The error uses the position in the document, [2], which in the
    // resulting list belongs to the AlwaysCondition that followed.
    EXPECT_FALSE(ReadJson(Json::parse(R"({"conditions": [{"$type": "CountCondition", "needed": 1}, null,
                                                         {"$type": "Bogus"}, {"$type": "AlwaysCondition"}]})"),
                          s, "S.json"));
    EXPECT_TRUE(log_->Contains("field 'conditions[2]': unknown $type 'Bogus'", LogType::Error)) << Errors();
    ASSERT_EQ(s.conditions.size(), 3u);
    EXPECT_NE(dynamic_cast<CountCondition*>(s.conditions[0].get()), nullptr);
    EXPECT_EQ(s.conditions[1], nullptr);
    EXPECT_NE(dynamic_cast<AlwaysCondition*>(s.conditions[2].get()), nullptr);

    // An empty pointer has to be written as an explicit null. If the key were left out, reading it
    // back would give Absent and the default AlwaysCondition.
    s.condition.reset();
    Json written = WriteJson(s);
    EXPECT_TRUE(written.contains("condition") && written["condition"].is_null()) << written.dump();
    EXPECT_EQ(written["conditions"][0]["$type"], "Tests.Resources.CountCondition");

    TestSettings back;
    EXPECT_TRUE(ReadJson(written, back, "S.json")) << Errors();
    EXPECT_EQ(back.conditionSeen, Presence::Null);
    ASSERT_EQ(back.conditions.size(), 3u);
    EXPECT_EQ(back.conditions[1], nullptr);
    EXPECT_EQ(WriteJson(back), written);

    // Reads into an object that already holds three elements, so the empty list can only come from
    // this null.
    EXPECT_TRUE(ReadJson(Json::parse(R"({"conditions": null})"), back, "S.json"));
    EXPECT_TRUE(back.conditions.empty()) << "an explicit null empties the list";
}

}  // namespace
}  // namespace sq::test

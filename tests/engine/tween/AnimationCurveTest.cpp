/*
 * Checks curve evaluation, key editing and the field names a curve uses when visited. Evaluation
 * is table driven, with expected values that follow from the cubic Hermite formula. For the visit
 * test, MapVisitor stores floats under paths such as keys[0].time and array sizes under the
 * array's path. The maps a writing visitor fills are copied into a reading one, changed, and read
 * back into a new curve.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace sq {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    const float inf = std::numeric_limits<float>::infinity();
    // Both ends are at 0, so the tangents alone lift the middle: 0.125 * (2 - (-2)) = 0.5.
    const AnimationCurve hump{Keyframe(0, 0, 0, 2), Keyframe(1, 0, -2, 0)};
    // An infinite tangent marks a stepped segment. It has to be handled apart from the Hermite
    // formula, which would not give a finite value with it.
    const AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)};
    // With flat tangents the curve is 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    // With offset keys, time 2 is halfway from 1 to 3 and gives 15. The reversed keys have slope 1
    // throughout, so once sorted they form a straight line and 0.25 maps to itself. A curve
    // without keys gives 0, and one with a single key gives that key's value at any time.
    const CurveCase cases[] = {
        {"linear before", AnimationCurve::Linear(0, 0, 2, 4), -1, 0},
        {"linear start", AnimationCurve::Linear(0, 0, 2, 4), 0, 0},
        {"linear inside", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
        {"linear end", AnimationCurve::Linear(0, 0, 2, 4), 2, 4},
        {"linear after", AnimationCurve::Linear(0, 0, 2, 4), 3, 4},
        {"ease-in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease-in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease-in-out offset keys", AnimationCurve::EaseInOut(1, 10, 3, 20), 2, 15},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3},
        {"tangents shape the segment", hump, 0.5f, 0.5f},
        {"stepped holds the left key", step, 0.99f, 1},
        {"stepped reaches the right key", step, 1, 5},
        {"no keys", AnimationCurve(), 0.5f, 0},
        {"single key", AnimationCurve{Keyframe(2, 7)}, -5, 7},
        {"keys given out of order", AnimationCurve{Keyframe(1, 1, 1, 1), Keyframe(0, 0, 1, 1)}, 0.25f, 0.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    // The result is the index after sorting: time 0 goes in front of time 1 and gets 0, and 0.5
    // then lands between them at 1. A time already taken gives -1 and leaves the existing value of
    // 5 alone.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[1].value, 5);
    EXPECT_EQ(c.lastTime(), 1);
    c.RemoveKey(1);
    c.RemoveKey(7);  // out of range: nothing
    EXPECT_EQ(c.length(), 2);
}

// A visitor over a flat map of "keys[0].time"-style paths, enough for float members.
class MapVisitor : public FieldVisitor {
public:
    // The flag fixes the direction for the visitor's lifetime: writing fills the two maps, reading
    // looks values up in them.
    explicit MapVisitor(bool reading) : reading_(reading) {}
    std::map<std::string, float> values;
    std::map<std::string, size_t> counts;

    bool IsReading() const override { return reading_; }
    // When reading, a path that is not in the map leaves v as it was, which is how an absent
    // member keeps its default.
    void Field(std::string_view name, float& v) override {
        std::string key = Path(name);
        if (!reading_)
            values[key] = v;
        else if (auto it = values.find(key); it != values.end())
            v = it->second;
    }
    // A curve is expected to visit floats alone, so a call to any of these other overloads fails
    // the test.
    void Field(std::string_view, bool&) override { ADD_FAILURE(); }
    void Field(std::string_view, int32_t&) override { ADD_FAILURE(); }
    void Field(std::string_view, int64_t&) override { ADD_FAILURE(); }
    void Field(std::string_view, double&) override { ADD_FAILURE(); }
    void Field(std::string_view, std::string&) override { ADD_FAILURE(); }
    void Field(std::string_view, Vector2&) override { ADD_FAILURE(); }
    void Field(std::string_view, Vector3&) override { ADD_FAILURE(); }
    void Field(std::string_view, Quaternion&) override { ADD_FAILURE(); }
    void Field(std::string_view, Color&) override { ADD_FAILURE(); }
    void ObjectField(std::string_view, Object*&, bool (*)(Object*)) override { ADD_FAILURE(); }
    // An empty name inside an array means the next element. The counter on top of arrays_ supplies
    // the index and moves on, so successive calls push [0], [1] and so forth.
    bool BeginObject(std::string_view name) override {
        if (name.empty() && !arrays_.empty())
            path_.push_back("[" + std::to_string(arrays_.back()++) + "]");
        else
            path_.push_back(std::string(name));
        return true;
    }
    void EndObject() override { path_.pop_back(); }
    bool BeginArray(std::string_view name, size_t& count) override {
        std::string key = Path(name);
        if (reading_) {
            auto it = counts.find(key);
            // Returns before anything is pushed, so a caller must pair EndArray only with a
            // BeginArray that returned true; otherwise the two stacks fall out of step.
            if (it == counts.end()) return false;
            count = it->second;
        } else {
            counts[key] = count;
        }
        path_.push_back(std::string(name));
        // Each open array has its own counter, so a nested array would not disturb the index of
        // the outer one.
        arrays_.push_back(0);
        return true;
    }
    void EndArray() override {
        path_.pop_back();
        arrays_.pop_back();
    }

private:
    // Joins the open parts with dots, except that an index attaches directly: the parts keys and
    // [0] with the name time give keys[0].time. With nothing open, the result is the bare name.
    std::string Path(std::string_view name) const {
        std::string p;
        for (auto& part : path_)
            p += part.front() == '[' || p.empty() ? part : "." + part;
        return p.empty() ? std::string(name) : p + "." + std::string(name);
    }
    bool reading_;
    std::vector<std::string> path_;
    std::vector<size_t> arrays_;
};

TEST(AnimationCurveTest, VisitWritesKeysByTheirAuthoredNamesAndReadsThemSorted) {
    AnimationCurve source{Keyframe(0, 1, 2, 3), Keyframe(1, 4, 5, 6)};
    MapVisitor writer(false);
    source.Visit(writer);
    EXPECT_EQ(writer.counts.at("keys"), 2u);
    EXPECT_EQ(writer.values.at("keys[1].time"), 1);
    EXPECT_EQ(writer.values.at("keys[1].value"), 4);
    EXPECT_EQ(writer.values.at("keys[1].inTangent"), 5);
    EXPECT_EQ(writer.values.at("keys[1].outTangent"), 6);

    MapVisitor reader(true);
    reader.counts = writer.counts;
    reader.values = writer.values;
    // Just the times are exchanged, so the value 4 now belongs to time 0. After sorting it must
    // come first, which shows that whole keys move and not the times alone.
    std::swap(reader.values["keys[0].time"], reader.values["keys[1].time"]);  // authored out of order
    AnimationCurve read;
    read.Visit(reader);
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read[0].time, 0);
    EXPECT_EQ(read[0].value, 4);

    AnimationCurve untouched = AnimationCurve::Constant(0, 1, 9);
    // Both maps are empty, so BeginArray returns false for keys and Visit must leave the curve as
    // it is instead of clearing it.
    MapVisitor empty(true);
    untouched.Visit(empty);  // no "keys" member: the code default stays
    EXPECT_EQ(untouched, AnimationCurve::Constant(0, 1, 9));
}

}  // namespace
}  // namespace sq

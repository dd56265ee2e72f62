/*
 * Checks the animation curve by itself, without an engine: its values between and outside the
 * keys, the order kept by AddKey, and its JSON form in both directions. Most value checks run from
 * a table against two shared constant curves, one with sloped and one with flat tangents. The JSON
 * tests go through the curve's codec with a reader that collects errors, so a malformed curve can
 * be checked both for its message and for leaving the target field alone.
 */
#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace uf {
namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// Expected values worked out by hand from the Hermite basis.
const AnimationCurve kSloped({{0, 0, 0, 2}, {2, 1, -1, 0}});
// A key is time, value, in tangent, out tangent. Between flat keys a quarter of the time covers
// 0.15625 of the way, so at 0.75 the fall of 3 from 1.5 has reached 1.5 - 0.46875 = 1.03125.
const AnimationCurve kBob({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1.5f, -1.5f, 0, 0}, {2, 0, 0, 0}});

TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeysAndClampsOutside) {
    // Tangents are slopes per second, so they are scaled by the segment's length. For kSloped at
    // 0.5, a quarter into 2 s, the out tangent gives 0.140625 * 2 * 2 = 0.5625, the end value
    // 0.15625 and the in tangent 0.09375, together 0.8125. With a single key the tangents of 7
    // play no part.
    const std::vector<CurveCase> cases = {
        {"quarter into a sloped segment", kSloped, 0.5f, 0.8125f},
        {"middle of a sloped segment", kSloped, 1.0f, 1.25f},
        {"on a key", kSloped, 2.0f, 1.0f},
        {"before the first key", kSloped, -3.0f, 0.0f},
        {"after the last key", kSloped, 9.0f, 1.0f},
        {"flat keys, halfway up", kBob, 0.25f, 0.75f},
        {"flat keys, a quarter down", kBob, 0.75f, 1.03125f},
        {"flat keys, crossing zero", kBob, 1.0f, 0.0f},
        {"one key is a constant", AnimationCurve({{1, 4, 7, 7}}), 0.0f, 4.0f},
        {"one key is a constant after it", AnimationCurve({{1, 4, 7, 7}}), 5.0f, 4.0f},
        {"no keys", AnimationCurve(), 1.0f, 0.0f},
        {"a line", AnimationCurve::Linear(0, 0, 4, 2), 1.0f, 0.5f},
        {"a line given backwards", AnimationCurve::Linear(4, 2, 0, 0), 3.0f, 1.5f},
        {"ease in-out, a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"an infinite tangent steps", AnimationCurve({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 3, 0, 0}}),
         0.9f, 1.0f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// AddKey returns the index where the key landed: time 0 goes in front of time 2 and gets 0, then
// time 1 goes between them and gets 1. A taken time gives -1 and the old value stays.
TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys[1], (Keyframe{1, 10, 0, 0}));
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    // Flat tangents: the curve stops on each key.
    const float h = 1e-3f;
    // The slope measured across the key comes to about 0.03, from the curve bending away on both
    // sides; straight lines between the keys would give 10.
    EXPECT_NEAR((curve.Evaluate(1 + h) - curve.Evaluate(1 - h)) / (2 * h), 0.0f, 0.05f);

    AnimationCurve sloped = kSloped;
    sloped.FlattenTangents();
    EXPECT_EQ(sloped, AnimationCurve::EaseInOut(0, 0, 2, 1));
}

TEST(AnimationCurve, ReadsAndWritesTheSceneForm) {
    JsonReader reader;
    // The last key has only time and value; its tangents are read as 0 and written back in full.
    const auto curve = reader.Read<AnimationCurve>(R"({"keys": [[0, 0, 0, 2], [2, 1, -1, 0], [3, 5]]})");
    EXPECT_TRUE(reader.errors.empty());
    EXPECT_EQ(curve, AnimationCurve({{0, 0, 0, 2}, {2, 1, -1, 0}, {3, 5, 0, 0}}));

    struct NoRefs : WriteContext {
        std::string PathOf(const Object*) override { return ""; }
    } writer;
    const nlohmann::json written = CodecFor<AnimationCurve>().Write(&curve, writer);
    EXPECT_EQ(written, nlohmann::json::parse(R"({"keys": [[0, 0, 0, 2], [2, 1, -1, 0], [3, 5, 0, 0]]})"));
}

TEST(AnimationCurve, RefusesMalformedCurvesWithTheirPlace) {
    // A fault of the curve as a whole has an empty place, so its message starts with the colon.
    // 1e300 is a valid JSON number but far above the largest float, about 3.4e38.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([[0, 1]])", ": expected a curve"},
        {R"({"keys": [[0, 1], [0, 2]]})", "/keys/1: key times must increase"},
        {R"({"keys": [[0, 1, 2]]})", "/keys/0: expected a key"},
        {R"({"keys": [[0, "a"]]})", "/keys/0/1: expected a number, got a string"},
        {R"({"keys": [[0, 1e300]]})", "/keys/0/1: number out of range for a float"},
        {R"({"keys": [], "extra": 1})", ": expected a curve"},
    };
    for (const auto& [text, error] : cases) {
        // A new reader for each case, so that the error count belongs to this text alone.
        JsonReader reader;
        // The field starts as a line and not as an empty curve, so that clearing it would show as
        // well as overwriting it.
        const AnimationCurve before = AnimationCurve::Linear(0, 0, 1, 1);
        AnimationCurve curve = before;
        CodecFor<AnimationCurve>().Read(nlohmann::json::parse(text), &curve, reader);
        ASSERT_EQ(reader.errors.size(), 1u) << text;
        EXPECT_EQ(reader.errors[0].rfind(error, 0), 0u) << reader.errors[0];
        EXPECT_EQ(curve, before) << "a refused curve leaves the field as it was: " << text;
    }
}

}  // namespace
}  // namespace uf

/*
 * Checks how UniversalBob turns a speed and a BobState into an offset: each Offset call advances
 * the phases x and y, and the curve is read at them. A frame runs before the first Offset, which
 * is given no time step and counts on that frame's length.
 */
#include <gtest/gtest.h>

#include "kits/fps/UniversalBob.h"
#include "tests/kits/fps/PlayerFixture.h"

namespace uf {

class UniversalBobTest : public PlayerFixture {};

TEST_F(UniversalBobTest, DefaultCurveAndPhasesRunAsTheStateSays) {
    Load();
    Frames(1);  // frames of 1/60 s
    UniversalBob bob;
    bob.Initialize();
    EXPECT_EQ(bob.curveTime, 2.0f);
    EXPECT_EQ(bob.animationCurve.Evaluate(0.5f), 1.5f);
    EXPECT_EQ(bob.animationCurve.Evaluate(1.5f), -1.5f);
    // A quarter of a second: x advances speed/interval per second, y speed times as fast.
    struct Case {
        float speed;
        float x;
        float y;
    };
    // Speed 1 cannot tell the two phases apart; at speed 2, x gains 2 × 0.25 = 0.5 while y gains 2
    // × 0.5 = 1.
    for (const Case& c : {Case{1.0f, 0.25f, 0.25f}, Case{2.0f, 0.5f, 1.0f}}) {
        UniversalBob b;
        b.Initialize();
        const BobState state{"Walk", 1.0f, 1.0f, c.speed, 1.0f};
        glm::vec3 offset{0.0f};
        for (int i = 0; i < 15; ++i) offset = b.Offset(c.speed, state);
        EXPECT_NEAR(b.x, c.x, 1e-4f) << c.speed;
        EXPECT_NEAR(b.y, c.y, 1e-4f) << c.speed;
        EXPECT_NEAR(offset.y, b.animationCurve.Evaluate(c.y), 1e-4f);
    }
}

TEST_F(UniversalBobTest, AVeryLongStepWrapsOnceAndReadsBeyondTheLastKey) {
    Load();
    Frames(1);
    UniversalBob bob;
    bob.Initialize();
    const BobState state{"Run", 1.0f, 2.0f, 1.0f, 0.001f};  // one frame is many periods
    const glm::vec3 offset = bob.Offset(1.0f, state);
    // The step is (1/60) / 0.001, about 16.67; taking off curveTime 2 once leaves about 14.67,
    // still past the curve's end.
    EXPECT_GT(bob.x, bob.curveTime);
    EXPECT_EQ(offset.x, bob.animationCurve.Evaluate(bob.x));
    EXPECT_EQ(offset.y, bob.animationCurve.Evaluate(bob.y) * 2.0f);
    EXPECT_EQ(offset.z, 0.0f);
}

}  // namespace uf

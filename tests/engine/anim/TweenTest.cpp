/*
 * Starts scale punches and LookAt turns on a fresh target, advances the engine frame by frame, and
 * checks both the transform and the handle, whose IsActive tells when a tween is over. A punch
 * must end exactly at the scale it began from, and a turn at the yaw of its point. A punch also
 * stands still while the time scale is 0, and a tween stops once it is killed or its target is
 * destroyed.
 */
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/base/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace uf {
namespace {

constexpr float kFrame = 1.0f / 60;

float Deviation(const glm::vec3& scale) {
    return std::max({std::abs(scale.x - 1), std::abs(scale.y - 1), std::abs(scale.z - 1)});
}

// Signed degrees from `from` to `to`, the short way.
float Turned(float from, float to) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360, and one
    // correction brings it into (-180, 180]. From 350 to 90 gives -260, then +100; a half turn
    // counts as +180 either way.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class TweenTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        target = GameObject::Create("KillCount")->transform();
    }
    Transform* target = nullptr;
};

TEST_F(TweenTest, PunchOscillatesWithinItsStrengthAndEndsExactlyAtTheStart) {
    for (float elasticity : {0.0f, 1.0f}) {
        target->SetLocalScale({1, 1, 1});
        TweenHandle punch = Tween::PunchScale(target, {0.5f, 0.5f, 0.5f}, 0.3f, 10, elasticity);
        float above = 0, below = 0;
        int frames = 0;
        // The cap keeps a punch that never finishes from hanging the test, which then fails on the
        // count of 18.
        while (punch.IsActive() && frames < 100) {
            engine.Frame(kFrame);
            ++frames;
            const float d = target->localScale().x - 1;
            EXPECT_LE(Deviation(target->localScale()), 0.5f + 1e-6f);
            above = std::max(above, d);
            below = std::min(below, d);
        }
        EXPECT_EQ(frames, 18) << "0.3 s of 1/60 s frames";
        EXPECT_EQ(target->localScale(), glm::vec3(1, 1, 1));
        EXPECT_GT(above, 0.25f) << "it does punch";
        if (elasticity == 0) EXPECT_GE(below, -1e-6f) << "without elasticity it never dips under the start";
        else EXPECT_LT(below, -0.05f) << "with elasticity it swings back past the start";
    }
}

TEST_F(TweenTest, PunchHoldsWhileTheGameIsPaused) {
    TweenHandle punch = Tween::PunchScale(target, {0.5f, 0.5f, 0.5f}, 0.3f);
    Frames(3, kFrame);
    const glm::vec3 held = target->localScale();
    Time::SetTimeScale(0);
    // Longer than the whole punch of 18 frames, so a tween on unscaled time would be over by now.
    // The 15 frames after the pause and the 3 before it make up the 18.
    Frames(30, kFrame);
    EXPECT_EQ(target->localScale(), held);
    EXPECT_TRUE(punch.IsActive());
    Time::SetTimeScale(1);
    Frames(15, kFrame);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(target->localScale(), glm::vec3(1, 1, 1));
}

TEST_F(TweenTest, KillingOrLosingTheTargetStopsIt) {
    TweenHandle punch = Tween::PunchScale(target, {0.5f, 0.5f, 0.5f}, 0.3f);
    Frames(3, kFrame);
    punch.Kill();
    EXPECT_FALSE(punch.IsActive());
    const glm::vec3 left = target->localScale();
    Frames(3, kFrame);
    EXPECT_EQ(target->localScale(), left) << "killed where it was";

    // This punch begins at the scale the killed one left, not at 1, and completing it has to
    // return there.
    punch = Tween::PunchScale(target, {0.5f, 0.5f, 0.5f}, 0.3f);
    Frames(3, kFrame);
    punch.Kill(true);
    EXPECT_EQ(target->localScale(), left) << "completed: at the start it began from";

    // The turn lasts a second and two frames are far less, so time running out can't be what ends
    // it.
    TweenHandle turn = Tween::LookAt(target, {5, 0, 0}, 1);
    Object::Destroy(target->gameObject());
    Frames(2, kFrame);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_EQ(AnimationSystem::Find()->TweenCount(), 0u);
}

TEST_F(TweenTest, WithoutADurationTheEndComesAtOnce) {
    target->SetLocalScale({2, 2, 2});
    // Zero and negative durations finish inside the call: no frame runs in this test.
    EXPECT_FALSE(Tween::PunchScale(target, {1, 1, 1}, 0).IsActive());
    EXPECT_EQ(target->localScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(Tween::LookAt(target, {-3, 0, 0}, -1).IsActive());
    EXPECT_NEAR(target->eulerAngles().y, 270, 1e-3f);
    EXPECT_FALSE(Tween::PunchScale(nullptr, {1, 1, 1}, 1).IsActive());
}

// Yaw in degrees is atan2(x, z) of the point, taken into 0 to 360: (-1, 0, -1) gives -135, that is
// 225.
struct TurnCase {
    float startYaw;
    glm::vec3 point;
    float endYaw;
};

TEST_F(TweenTest, LookAtTurnsTheShortWayAndReachesTheYawAtTheEnd) {
    const std::vector<TurnCase> cases = {
        {170, {std::sin(glm::radians(190.0f)) * 5, 3, std::cos(glm::radians(190.0f)) * 5}, 190},  // +20 across 180
        {0, {-1, 0, -1}, 225},                                                                    // -135
        {350, {1, -2, 0}, 90},                                                                    // +100 across 0
    };
    for (const TurnCase& c : cases) {
        target->SetLocalPosition({0, 0, 0});
        target->SetEulerAngles({0, c.startYaw, 0});
        const float turn = Turned(c.startYaw, c.endYaw);
        TweenHandle look = Tween::LookAt(target, c.point, 0.5f);
        for (int frame = 1; frame <= 4; ++frame) {
            engine.Frame(kDt);
            const float yaw = target->eulerAngles().y;
            EXPECT_NEAR(target->forward().y, 0.0f, 1e-5f) << "it only turns about the vertical";
            if (frame < 4) {
                // Compared with the whole turn this gives the share done, negative if it went the
                // wrong way: from 350 with +100 to go, a yaw of 20 gives 30 / 100 = 0.3, while 320
                // gives -0.3.
                const float done = Turned(c.startYaw, yaw);
                EXPECT_GT(done / turn, 0.0f) << "the short way, from " << c.startYaw;
                EXPECT_LT(done / turn, 0.999f) << "not there before the end, from " << c.startYaw;
            } else {
                EXPECT_NEAR(Turned(yaw, c.endYaw), 0.0f, 1e-3f) << "from " << c.startYaw;
                EXPECT_FALSE(look.IsActive());
            }
        }
    }
}

}  // namespace
}  // namespace uf

/*
 * Steps procedural poses through time and checks what they leave on a transform, first by calling
 * Evaluate directly, then through an Animator or Animation component on a running engine. The
 * engine tests create objects, hand the player its states or clips, call Play where one must be
 * chosen, and advance with Frames. Walker writes in Update and Holder in LateUpdate, so between
 * them they fix the order within a frame: game code finds the rest pose, the pose goes on top, and
 * late writes have the last word.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace uf {

// Walks one metre along x every frame, as game code moves a zombie, and notes the height it
// sees in Update.
class Walker : public Behaviour {
    UF_OBJECT(Walker)
public:
    std::vector<float> heightsSeen;
    void Update() override {
        heightsSeen.push_back(transform()->localPosition().y);
        transform()->SetLocalPosition(transform()->localPosition() + glm::vec3(1, 0, 0));
    }
};
UF_REGISTER(Walker, Behaviour) {}

// Holds a bone still after animation, as a turret soldier's neck is held.
class Holder : public Behaviour {
    UF_OBJECT(Holder)
public:
    glm::quat held = QuatFromEuler({0, 30, 0});
    // Sets the rotation outright instead of adding to it, so the result equals held exactly
    // whatever the pose wrote earlier in the frame.
    void LateUpdate() override { transform()->SetLocalRotation(held); }
};
UF_REGISTER(Holder, Behaviour) {}

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Degrees of the turn that leads from a to b. Normalising keeps rounding from pushing w past 1,
// outside the range of acos. The sign counts: q and -q are the same rotation but come out 360
// degrees apart, so the expected quaternion needs the sign that Evaluate gives.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

AnimatorState PoseState(const std::string& name, Pose pose, float length, bool loop) {
    AnimatorState s;
    s.name = name;
    s.pose = std::move(pose);
    s.length = length;
    s.loop = loop;
    return s;
}

AnimationClip Clip(const std::string& name, Pose pose, float length) {
    AnimationClip c;
    c.name = name;
    c.pose = std::move(pose);
    c.length = length;
    return c;
}

using PoseTest = AnimTest;

TEST_F(PoseTest, KindsReachTheirMarksAndComeBack) {
    const float kTolerance = 1e-3f;
    const Pose bob = Pose::Of(PoseKind::Bob);  // 0.05 m, twice a second
    // Two cycles a second make a period of 0.5 s: 0.125 s is a quarter in, at the top, and 0.375 s
    // three quarters in, at the bottom.
    EXPECT_NEAR(bob.Evaluate(0.125f, 1, true).translation.y, 0.05f, kTolerance);
    EXPECT_NEAR(bob.Evaluate(0.375f, 1, true).translation.y, -0.05f, kTolerance);

    const Pose fall = Pose::Of(PoseKind::Fall);
    EXPECT_NEAR(AngleBetween(fall.Evaluate(1, 1, false).rotation, QuatFromEuler({-90, 0, 0})), 0, kTolerance);
    // Five seconds into a clip of one, without looping: time past the end must hold the last pose.
    EXPECT_NEAR(AngleBetween(fall.Evaluate(5, 1, false).rotation, QuatFromEuler({-90, 0, 0})), 0, kTolerance)
        << "a fall stays down";

    const Pose swing = Pose::Of(PoseKind::Swing);
    EXPECT_NEAR(AngleBetween(swing.Evaluate(0.5f, 1, false).rotation, QuatFromEuler({30, 60, 0})), 0, kTolerance);
    EXPECT_NEAR(AngleBetween(swing.Evaluate(1, 1, false).rotation, glm::quat(1, 0, 0, 0)), 0, kTolerance);

    const Pose recoil = Pose::Of(PoseKind::Recoil);
    EXPECT_NEAR(recoil.Evaluate(0.04f, 0.2f, false).translation.z, -0.05f, kTolerance) << "kicked all the way back";
    EXPECT_NEAR(recoil.Evaluate(0.2f, 0.2f, false).translation.z, 0, kTolerance);
    EXPECT_NEAR(AngleBetween(recoil.Evaluate(0.2f, 0.2f, false).rotation, glm::quat(1, 0, 0, 0)), 0, kTolerance);
}

TEST_F(PoseTest, ADeathFallPivotsAtTheBaseAndStaysDown) {
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform()->SetLocalPosition({0, 1, 0});  // a body two metres tall, centred
    Pose fall = Pose::Of(PoseKind::Fall);
    // The pivot is in local space, one metre below the centre, which puts it at the world origin.
    // The head starts two metres above it, and -90 degrees about x carries (0, 2, 0) to (0, 0,
    // -2).
    fall.pivot = {0, -1, 0};
    auto* animator = soldier->AddComponent<Animator>();
    animator->states = {PoseState("idle", {}, 1, true), PoseState("Death", fall, 1, false)};
    animator->Play("Death");
    Frames(8);
    ExpectNear(soldier->transform()->TransformPoint({0, -1, 0}), {0, 0, 0}, "the feet stay put");
    ExpectNear(soldier->transform()->TransformPoint({0, 1, 0}), {0, 0, -2}, "the head lies backwards");
    Frames(8);
    ExpectNear(soldier->transform()->TransformPoint({0, 1, 0}), {0, 0, -2}, "and stays there");
    animator->Play("idle");
    Frames(1);
    // Compared without a tolerance, since undoing the fall by arithmetic could leave a small error
    // that adds up from one animation to the next.
    EXPECT_EQ(soldier->transform()->localPosition(), glm::vec3(0, 1, 0)) << "back at the rest pose exactly";
    EXPECT_EQ(soldier->transform()->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PoseTest, APoseRidesOnTopOfGameMovement) {
    GameObject* zombie = GameObject::Create("Zombie");
    auto* walker = zombie->AddComponent<Walker>();
    auto* animator = zombie->AddComponent<Animator>();
    animator->states = {PoseState("walk", Pose::Of(PoseKind::Bob), 1, true)};
    Frames(1);
    EXPECT_NEAR(zombie->transform()->localPosition().y, 0.05f, 1e-5f) << "bobbing up a quarter period in";
    Frames(3);
    EXPECT_EQ(zombie->transform()->localPosition().x, 4.0f) << "the bob never disturbs the walk";
    for (float y : walker->heightsSeen) EXPECT_EQ(y, 0.0f) << "game code sees the rest pose";
}

TEST_F(PoseTest, CodeThatWritesAfterAnimationWins) {
    GameObject* neck = GameObject::Create("Neck");
    auto* holder = neck->AddComponent<Holder>();
    auto* animator = neck->AddComponent<Animator>();
    animator->states = {PoseState("look", Pose::Of(PoseKind::Swing), 1, true)};
    Frames(5);
    EXPECT_EQ(neck->transform()->localRotation(), holder->held);
}

TEST_F(PoseTest, ANamedChildIsPosedAndComesBackToRest) {
    GameObject* knife = GameObject::Create("Knife");
    GameObject* blade = GameObject::Create("Blade");
    blade->transform()->SetParent(knife->transform());
    // A rest position away from the origin tells coming back to rest from being reset to zero.
    blade->transform()->SetLocalPosition({0, 0, 0.3f});
    Pose swing = Pose::Of(PoseKind::Swing);
    swing.target = "Blade";
    auto* player = knife->AddComponent<Animation>();
    player->clips = {Clip("slash", swing, 0.5f)};
    player->Play("slash");
    Frames(2);
    EXPECT_GT(AngleBetween(blade->transform()->localRotation(), glm::quat(1, 0, 0, 0)), 30.0f);
    EXPECT_EQ(knife->transform()->localRotation(), glm::quat(1, 0, 0, 0));
    player->Stop();
    Frames(1);
    EXPECT_EQ(blade->transform()->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(blade->transform()->localPosition(), glm::vec3(0, 0, 0.3f));

    player->Play("slash");
    Frames(1);
    // Removed in mid slash, with no Stop, so taking the player away must itself put the blade
    // back.
    Object::Destroy(player);
    Frames(2);
    EXPECT_EQ(blade->transform()->localRotation(), glm::quat(1, 0, 0, 0)) << "a removed player leaves the rest pose";
}

TEST_F(PoseTest, AMissingChildIsReportedOnce) {
    Pose recoil = Pose::Of(PoseKind::Recoil);
    // Gun has no child of this name. The clip plays over four frames, so a report on each of them
    // would count more than one.
    recoil.target = "Barrel";
    auto* player = GameObject::Create("Gun")->AddComponent<Animation>();
    player->clips = {Clip("fire", recoil, 1)};
    player->Play("fire");
    Frames(4);
    EXPECT_EQ(CountLog(LogLevel::Error), 1);
}

}  // namespace
}  // namespace uf

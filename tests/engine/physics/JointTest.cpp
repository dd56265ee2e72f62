/*
 * Hangs a falling ball from a kinematic one by a CharacterJoint and checks where it is some frames
 * later. SetUp builds the same pair for each test, which then leaves it alone, disables the joint,
 * destroys the socket or toggles the bone's kinematic flag. Height tells swinging from falling;
 * Reach() tells whether the joint held.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/base/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace uf {

// A bone hanging from a fixed socket: gravity pulls it, the joint holds it.
class JointTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        socket = Ball("Socket", {0, 5, 0}, 0.1f, /*kinematic*/ true);
        bone = Ball("Bone", {0.6f, 5, 0}, 0.2f, false, /*gravity*/ true);
        joint = bone->AddComponent<CharacterJoint>();
        joint->connectedBody = socket->GetComponent<Rigidbody>();
        // The bone starts at x = 0.6, so the anchor lands at 0.6 - 0.6 = 0, the socket's centre.
        joint->anchor = {-0.6f, 0, 0};  // the socket, in the bone's space
        joint->swingLimit = 90.0f;
    }
    float Reach() const { return glm::distance(bone->transform()->position(), socket->transform()->position()); }
    GameObject* socket = nullptr;
    GameObject* bone = nullptr;
    CharacterJoint* joint = nullptr;
};

TEST_F(JointTest, ABoneSwingsDownFromItsSocketAndStaysOnIt) {
    Step(120);
    EXPECT_TRUE(joint->isConnected());
    EXPECT_NEAR(Reach(), 0.6f, 0.05f) << "held at its length";
    // Straight down is y = 5 - 0.6 = 4.4; 4.7 is half the bone's length below the socket.
    EXPECT_LT(bone->transform()->position().y, 4.7f) << "it swung down";
    EXPECT_GT(bone->transform()->position().y, 4.3f) << "no further than the swing limit allows";
}

TEST_F(JointTest, WithoutTheJointTheBoneFalls) {
    joint->SetEnabled(false);
    Step(60);
    EXPECT_FALSE(joint->isConnected());
    // A held bone stays near 4.4 or higher, so this height proves it fell free.
    EXPECT_LT(bone->transform()->position().y, 1.0f);
}

TEST_F(JointTest, TheConnectedBodyGoingFirstLeavesTheBoneFree) {
    Step(10);
    // Without this, the check after the destroy would also pass for a joint that never connected.
    ASSERT_TRUE(joint->isConnected());
    Object::Destroy(socket);
    Step(60);
    EXPECT_FALSE(joint->isConnected());
    EXPECT_LT(bone->transform()->position().y, 1.0f);
}

TEST_F(JointTest, ABoneLetGoFromKinematicFallsWithItsJoint) {
    auto* body = bone->GetComponent<Rigidbody>();
    body->isKinematic = true;  // a ragdoll's bone follows the animation until the body goes limp
    Step(10);
    EXPECT_FLOAT_EQ(bone->transform()->position().y, 5.0f);
    body->isKinematic = false;
    Step(60);
    EXPECT_LT(bone->transform()->position().y, 4.7f);
    EXPECT_NEAR(Reach(), 0.6f, 0.05f);
}

}  // namespace uf

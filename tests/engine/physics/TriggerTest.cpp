#include "PhysicsFixture.h"

namespace uf {
namespace {

using Calls = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        zone_ = Box("Zone", {0, 0, 0}, glm::vec3(2), true)->AddComponent<ContactLog>();
        ball_ = Ball("Ball", {5, 0, 0}, 0.25f, true);
        ballLog_ = ball_->AddComponent<ContactLog>();
        Step();
    }
    void MoveBallTo(float x) {
        ball_->transform()->SetLocalPosition({x, 0, 0});
        Step();
    }
    ContactLog* zone_ = nullptr;
    GameObject* ball_ = nullptr;
    ContactLog* ballLog_ = nullptr;
};

TEST_F(TriggerTest, EnterAndExitReachBothSidesOnce) {
    MoveBallTo(0.5f);
    MoveBallTo(0.2f);  // still inside: nothing new
    EXPECT_EQ(zone_->calls, Calls{"Enter:Ball"});
    EXPECT_EQ(ballLog_->calls, Calls{"Enter:Zone"});
    MoveBallTo(5.0f);
    EXPECT_EQ(zone_->calls, (Calls{"Enter:Ball", "Exit:Ball"}));
    EXPECT_EQ(ballLog_->calls, (Calls{"Enter:Zone", "Exit:Zone"}));
}

TEST_F(TriggerTest, StaticCollidersDoNotSetOffStaticTriggers) {
    Box("Crate", {0, 0, 0}, glm::vec3(0.5f))->AddComponent<ContactLog>();
    Step(3);
    EXPECT_TRUE(zone_->calls.empty());
}

TEST_F(TriggerTest, DeactivatingTheObjectInsideEndsTheOverlapAtOnce) {
    MoveBallTo(0.0f);
    ball_->SetActive(false);
    EXPECT_EQ(zone_->calls, (Calls{"Enter:Ball", "Exit:Ball"}));
    EXPECT_EQ(ballLog_->calls, Calls{"Enter:Zone"});  // an inactive object hears nothing
    Step(2);
    EXPECT_EQ(zone_->calls.size(), 2u);
    ball_->SetActive(true);
    Step();
    EXPECT_EQ(zone_->calls, (Calls{"Enter:Ball", "Exit:Ball", "Enter:Ball"}));
}

TEST_F(TriggerTest, SwitchingTheColliderOffEndsTheOverlapForBothSides) {
    MoveBallTo(0.0f);
    ball_->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(zone_->calls, (Calls{"Enter:Ball", "Exit:Ball"}));
    EXPECT_EQ(ballLog_->calls, (Calls{"Enter:Zone", "Exit:Zone"}));
}

TEST_F(TriggerTest, DestroyingEitherSideTellsOnlyTheSurvivor) {
    MoveBallTo(0.0f);
    Object::Destroy(ball_);
    EXPECT_EQ(zone_->calls, Calls{"Enter:Ball"});  // destruction happens at the end of the frame
    Step();
    EXPECT_EQ(zone_->calls, (Calls{"Enter:Ball", "Exit:Ball"}));

    GameObject* other = Ball("Other", {0, 0, 0}, 0.25f, true);
    auto* otherLog = other->AddComponent<ContactLog>();
    Step();
    Object::Destroy(zone_->gameObject());
    Step();
    EXPECT_EQ(otherLog->calls, (Calls{"Enter:Zone", "Exit:Zone"}));
    Step();
    EXPECT_EQ(otherLog->calls.size(), 2u);
}

TEST_F(TriggerTest, ChildCollidersReportToTheirRigidbodysObjectToo) {
    ball_->GetComponent<SphereCollider>()->SetEnabled(false);
    GameObject* arm = Make("Arm", {0, 0, 0}, ball_);
    auto* armLog = arm->AddComponent<ContactLog>();
    arm->AddComponent<BoxCollider>()->size = glm::vec3(0.2f);
    ballLog_->calls.clear();
    MoveBallTo(0.0f);
    EXPECT_EQ(zone_->calls, Calls{"Enter:Arm"});
    EXPECT_EQ(armLog->calls, Calls{"Enter:Zone"});
    EXPECT_EQ(ballLog_->calls, Calls{"Enter:Zone"});
}

// A trigger pair whose sides stand still is not worked out again; it keeps its overlap and
// notices the first move of either side, or of a part inside a body that stands still.
TEST_F(TriggerTest, AStillPairKeepsItsOverlapUntilEitherSideOrAPartMoves) {
    ball_->transform()->SetLocalPosition({1.1f, 1.1f, 0});  // at the zone's edge, in it
    Step(5);
    EXPECT_EQ(zone_->calls, Calls{"Enter:Ball"});
    zone_->transform()->SetLocalPosition({-0.1f, -0.1f, 0});  // off it by a little: the boxes still meet
    Step();
    EXPECT_EQ(zone_->calls, (Calls{"Enter:Ball", "Exit:Ball"}));

    zone_->transform()->SetLocalPosition({0, 0, 0});
    MoveBallTo(5.0f);
    zone_->calls.clear();
    GameObject* body = Make("Body", {0, 0, 0});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* top = Box("Top", {0, 3, 0}, glm::vec3(0.5f));  // the body's box overlaps the zone's,
    top->transform()->SetParent(body->transform(), false);     // its parts do not
    Box("Bottom", {0, -3, 0}, glm::vec3(0.5f))->transform()->SetParent(body->transform(), false);
    Step(5);
    EXPECT_TRUE(zone_->calls.empty());
    top->transform()->SetLocalPosition({0, 0.5f, 0});
    Step();
    EXPECT_EQ(zone_->calls, Calls{"Enter:Top"});
    EXPECT_EQ(body->transform()->position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace uf

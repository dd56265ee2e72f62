#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/AISoldierScript.h"
#include "tests/game/GameFixture.h"

namespace uf {

// A soldier shot dead goes limp: its bones fall as bodies held together at their joints.
class SoldierRagdollTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/soldierfight.json", 2);
        Frames(10);
    }
    static glm::vec3 At(const std::string& path) { return Object(path)->transform()->position(); }
};

TEST_F(SoldierRagdollTest, ADeadSoldierCollapsesAndItsBonesHoldTogether) {
    const std::string torso = "/S1/Ragdoll/Torso";
    const float standing = At(torso).y;
    EXPECT_TRUE(Find<Rigidbody>(torso)->isKinematic) << "alive, the bones follow the animation";
    Find<AISoldierScript>("/S1")->OnGetHit(100);
    Seconds(1.5);
    EXPECT_FALSE(Find<Rigidbody>(torso)->isKinematic);
    EXPECT_FALSE(Find<Animator>("/S1")->enabled());
    EXPECT_LT(At(torso).y, standing - 0.4f) << "it fell";
    EXPECT_GT(At(torso).y, 0.0f) << "onto the ground, not through it";
    EXPECT_LT(glm::distance(At(torso + "/HeadBone"), At(torso)), 0.8f) << "the neck holds";
    EXPECT_LT(glm::distance(At("/S1/Ragdoll/LegL"), At(torso)), 1.0f) << "the hip holds";
}

}  // namespace uf

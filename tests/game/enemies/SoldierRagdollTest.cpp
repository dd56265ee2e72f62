/*
 * Kills soldiers and zombies, lets game time run and compares where their bodies and drawn bones
 * are with where they were. While an enemy lives its animator poses it; at death the animator is
 * switched off, the ragdoll bodies stop being kinematic and physics moves them, and the skinned
 * model follows. Heights to compare with must be taken before the deadly hit. The waits after it
 * are short enough that the body has not yet been removed when it is measured.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/AISoldierScript.h"
#include "kits/tps/RagdollSkin.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {

// A soldier shot dead goes limp: its bones fall as bodies held together at their joints.
class SoldierRagdollTest : public GameFixture {
protected:
    // Ten frames pass before anything is measured, so the standing heights are not taken from the
    // very first frame.
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/soldierfight.json", 2);
        Frames(10);
    }
    // The path must name an object still in the scene, as the result of the lookup is used
    // directly.
    static glm::vec3 At(const std::string& path) { return Object(path)->transform()->position(); }
};

TEST_F(SoldierRagdollTest, ADeadSoldierCollapsesAndItsBonesHoldTogether) {
    const std::string torso = "/S1/Ragdoll/Torso";
    const float standing = At(torso).y;
    EXPECT_TRUE(Find<Rigidbody>(torso)->isKinematic) << "alive, the bones follow the animation";
    Find<AISoldierScript>("/S1")->OnGetHit(100);
    // Long enough to fall, yet within the 2.5 s after which a dead soldier is removed and these
    // paths would find nothing.
    Seconds(1.5);
    EXPECT_FALSE(Find<Rigidbody>(torso)->isKinematic);
    // A running animator would go on posing the bones that physics now has to move.
    EXPECT_FALSE(Find<Animator>("/S1")->enabled());
    EXPECT_LT(At(torso).y, standing - 0.4f) << "it fell";
    EXPECT_GT(At(torso).y, 0.0f) << "onto the ground, not through it";
    // Bodies that came apart at a joint would drift away from each other, so each distance to the
    // torso has an upper limit.
    EXPECT_LT(glm::distance(At(torso + "/HeadBone"), At(torso)), 0.8f) << "the neck holds";
    EXPECT_LT(glm::distance(At("/S1/Ragdoll/LegL"), At(torso)), 1.0f) << "the hip holds";
}

TEST_F(SoldierRagdollTest, TheDrawnModelFallsWithItsRagdollBodies) {
    const MeshRenderer* model = Find<MeshRenderer>("/S1/Ragdoll/Torso/Body");
    // Checked with ASSERT because everything below reaches through this pointer.
    ASSERT_TRUE(model && model->skeleton().model()) << "the soldier wears its skinned model";
    // Looks the bone up on every call, so it gives the position at that moment and can be used
    // before and after the fall.
    auto bone = [&](const char* name) { return model->skeleton().Bone(name)->position(); };
    // Each pair: a ragdoll body and the model's bone it carries.
    const std::vector<std::pair<std::string, const char*>> carried = {{"/S1/Ragdoll/Torso", "Hips"},
                                                                      {"/S1/Ragdoll/Torso/HeadBone", "Neck"},
                                                                      {"/S1/Ragdoll/LegL", "Thigh.R"},
                                                                      {"/S1/Ragdoll/LegR", "Thigh.L"}};
    const float headStanding = bone("Head").y;
    Find<AISoldierScript>("/S1")->OnGetHit(100);
    Seconds(0.9);  // the death plays, then the ragdoll takes over
    // The offsets below may be taken only once the model follows the bodies; before that the death
    // clip still moves the bones against them.
    ASSERT_TRUE(Find<RagdollSkin>("/S1")->following());
    std::vector<glm::vec3> before;
    // The bone's position is stored in its body's own space, where falling and turning cancel out:
    // a bone 0.1 above its body keeps that offset even when the body lies on its side. The pairs
    // cross sides, LegL with Thigh.R and LegR with Thigh.L.
    for (const auto& [body, name] : carried)
        before.push_back(Object(body)->transform()->InverseTransformPoint(bone(name)));
    // With the 0.9 s before, this makes 2.1 s since death, still short of the removal.
    Seconds(1.2);
    for (std::size_t i = 0; i < carried.size(); ++i) {
        const glm::vec3 now = Object(carried[i].first)->transform()->InverseTransformPoint(bone(carried[i].second));
        EXPECT_LT(glm::distance(now, before[i]), 0.01f) << carried[i].second << " stays on " << carried[i].first;
    }
    EXPECT_LT(bone("Head").y, headStanding - 1.0f) << "the drawn head lies on the ground with the body";
}

// A zombie with ragdoll bodies falls as they do: once, its kill counted once, the drawn model
// carried by the bodies, gone after its fade.
class ZombieRagdollTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/zombieragdoll.json", 2);
        Frames(10);
    }
    static glm::vec3 At(const std::string& path) { return Object(path)->transform()->position(); }
};

TEST_F(ZombieRagdollTest, AKilledZombieFallsAsItsRagdollAndDiesOnce) {
    // The three zombies report to the same controller, so the expected kills run on through the
    // loop: 1, 2, 3.
    int killed = 0;
    for (const std::string z : {"/Z1", "/Z2", "/Z3"}) {  // the street's, Area51's and the soldier zombie
        SCOPED_TRACE(z);
        auto* zombie = Find<ZombieAI>(z);
        // This pointer is good only while the zombie exists; after the last wait the zombie is
        // looked up by path instead.
        const MeshRenderer* model = Find<MeshRenderer>(z + "/Body");
        ASSERT_TRUE(model && model->skeleton().model());
        const float headStanding = model->skeleton().Bone("Head")->position().y;
        EXPECT_FALSE(Object(z + "/Ragdoll")->activeSelf()) << "alive, the bodies are not in the world";
        // Three deadly calls in a row, two by damage and one direct, must make a single death.
        zombie->ApplyDamage(500);
        zombie->ApplyDamage(500);
        zombie->Die();
        EXPECT_EQ(Find<GameControllerScript>("/GameController")->EnemiesKilled, ++killed);
        // Read before any frame is stepped, so the switch from animation to ragdoll has to happen
        // within the deadly call.
        EXPECT_FALSE(Find<Animator>(z)->enabled());
        EXPECT_FALSE(Find<Collider>(z)->enabled()) << "the body's own collider goes";
        EXPECT_TRUE(Find<Collider>(z + "/Ragdoll/Torso")->enabled()) << "the ragdoll's stay, to lie on the ground";
        Seconds(1.5);
        EXPECT_FALSE(Find<Rigidbody>(z + "/Ragdoll/Torso")->isKinematic);
        EXPECT_LT(At(z + "/Ragdoll/Torso").y, 0.7f) << "it fell";
        EXPECT_GT(At(z + "/Ragdoll/Torso").y, 0.0f) << "onto the ground, not through it";
        EXPECT_LT(model->skeleton().Bone("Head")->position().y, headStanding - 1.0f) << "the drawn head went down too";
        // 4.5 s after death in all.
        Seconds(3);
        EXPECT_EQ(Object(z), nullptr) << "gone after its fade";
    }
}

}  // namespace uf

// A hit's particle: the model's look at the hit point along the normal, riding on what was hit,
// gone after a second; copies come back for later hits instead of new objects.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kits/fps/AttachedEffect.h"
#include "kits/fps/EffectSpawner.h"
#include "kits/fps/HitEffectPool.h"

namespace uf {

class HitEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetTimeScale(1.0f);
        engine.BeginStaging("range", "", 0);
        engine.CommitStaging();
        GameObject* m = GameObject::Create("Blood");
        model = m->AddComponent<ParticleSystem>();
        model->playOnAwake = false;
        model->loop = false;
        model->burst = 6;
        model->rate = 0.0f;
        model->lifetime = 5.0f;  // longer than the effect: the end clears what is left
        model->speed = 0.0f;
        model->texture = "fx_blood";
        model->additive = true;
        model->endScale = 2.0f;
        target = GameObject::Create("Crate");
        target->tag = "Crate";
        effects = {{"Wall", nullptr, {}}, {"Crate", model, {}}};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    void Hit(const glm::vec3& point, const glm::vec3& normal = {0, 0, -1}) {
        EffectSpawner::SpawnHit(effects, "Crate", point, normal, target->transform());
    }
    static std::vector<AttachedEffect*> Copies() { return FindObjectsOfType<AttachedEffect>(true); }

    Engine engine;
    ParticleSystem* model = nullptr;
    GameObject* target = nullptr;
    std::vector<HitEffect> effects;
};

TEST_F(HitEffectTest, AHitPlaysTheModelsLookAlongTheNormalRidingOnTheTargetForASecond) {
    Hit({1, 2, 3}, {0, 0, -2});
    ASSERT_EQ(Copies().size(), 1u);
    AttachedEffect* copy = Copies()[0];
    const ParticleSystem* fx = copy->effect();
    EXPECT_EQ(fx->texture, "fx_blood");
    EXPECT_TRUE(fx->additive);
    EXPECT_FLOAT_EQ(fx->endScale, 2.0f);
    EXPECT_EQ(fx->particles().size(), 6u);
    EXPECT_LT(glm::distance(fx->particles()[0].position, glm::vec3(1, 2, 3)), 1e-5f);
    EXPECT_LT(glm::distance(copy->transform()->forward(), glm::vec3(0, 0, -1)), 1e-5f);
    // The target turns a quarter about y and steps aside: the emitter keeps its place on it.
    target->transform()->SetPosition({10, 0, 0});
    target->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Frames(1);
    EXPECT_LT(glm::distance(copy->transform()->position(), glm::vec3(13, 2, -1)), 1e-4f);
    EXPECT_LT(glm::distance(copy->transform()->forward(), glm::vec3(-1, 0, 0)), 1e-4f);
    EXPECT_FALSE(copy->idle());
    Frames(58);  // 59 frames: just short of a second
    EXPECT_FALSE(fx->particles().empty());
    Frames(2);
    EXPECT_TRUE(fx->particles().empty());
    EXPECT_TRUE(copy->idle());
}

TEST_F(HitEffectTest, LaterHitsReuseIdleCopiesAndABusyRingGrowsOnlyToItsLimit) {
    Hit({0, 0, 0});
    Frames(61);
    Hit({0, 1, 0});
    EXPECT_EQ(HitEffectPool::CopiesOf(*model), 1u);  // the first copy had ended: it came back
    Hit({0, 2, 0});
    EXPECT_EQ(HitEffectPool::CopiesOf(*model), 2u);  // the first was still at work
    for (std::size_t i = 0; i < HitEffectPool::kMaxCopies + 5; ++i) Hit({0, 3, 0});
    EXPECT_EQ(HitEffectPool::CopiesOf(*model), HitEffectPool::kMaxCopies);
    for (AttachedEffect* copy : Copies()) EXPECT_FALSE(copy->idle());
}

TEST_F(HitEffectTest, AnEffectEndsWithTheTargetItRidesOn) {
    Hit({0, 0, 0});
    AttachedEffect* copy = Copies()[0];
    Object::Destroy(target);
    Frames(2);
    EXPECT_TRUE(copy->idle());
    EXPECT_TRUE(copy->effect()->particles().empty());
    target = GameObject::Create("Crate");
    target->tag = "Crate";
    Hit({0, 0, 0});
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_FALSE(copy->idle());
}

}  // namespace uf

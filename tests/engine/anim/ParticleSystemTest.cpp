#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace uf {
namespace {

// A system set up while its object is switched off, as the scene loader does it, so that
// playOnAwake sees the real values.
ParticleSystem* MakeSystem(void (*configure)(ParticleSystem&)) {
    GameObject* go = GameObject::Create("Blood");
    go->transform()->SetLocalPosition({1, 2, 3});
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    configure(*ps);
    go->SetActive(true);
    return ps;
}

int Newborn(const ParticleSystem& ps) {
    int n = 0;
    for (const Particle& p : ps.particles()) n += p.age == 0.0f;
    return n;
}

using ParticleTest = AnimTest;

TEST_F(ParticleTest, EmitsAtItsRateForItsDurationAndPlaysUntilTheLastParticleDies) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.rate = 10;
        p.duration = 1;
        p.lifetime = 0.5f;
        p.loop = false;
        p.speed = 2;
        p.color = {1, 0, 0, 0.8f};
    });
    EXPECT_TRUE(ps->isEmitting());
    int emitted = 0;
    for (int frame = 0; frame < 8; ++frame) {
        engine.Frame(kDt);
        emitted += Newborn(*ps);
        for (const Particle& p : ps->particles()) {
            EXPECT_LT(p.age, 0.5f);
            EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
            const glm::vec3 expected = glm::vec3(1, 2, 3) + p.velocity * p.age;
            EXPECT_NEAR(glm::length(p.position - expected), 0.0f, 1e-4f);
            EXPECT_NEAR(p.color.a, 0.8f * (1 - p.age / 0.5f), 1e-5f) << "fading out over its life";
        }
    }
    EXPECT_EQ(emitted, 10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Frames(3);
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(Newborn(*ps), 0);
}

TEST_F(ParticleTest, ALoopBurstsEveryRoundUpToItsCap) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.rate = 0;
        p.burst = 3;
        p.duration = 0.5f;
        p.lifetime = 100;
        p.maxParticles = 7;
    });
    EXPECT_EQ(ps->particles().size(), 3u);
    Frames(4);
    EXPECT_EQ(ps->particles().size(), 6u);
    Frames(4);
    EXPECT_EQ(ps->particles().size(), 7u);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleTest, StopEndsEmissionAndSwitchingOffClears) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.rate = 8;
        p.lifetime = 1;
    });
    Frames(4);
    ps->Stop();
    const std::size_t alive = ps->particles().size();
    EXPECT_GT(alive, 0u);
    Frames(1);
    EXPECT_EQ(Newborn(*ps), 0);
    EXPECT_TRUE(ps->isPlaying());
    ps->SetEnabled(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->particles().empty());

    ParticleSystem* waiting = MakeSystem([](ParticleSystem& p) { p.playOnAwake = false; });
    Frames(4);
    EXPECT_FALSE(waiting->isPlaying());
    waiting->Play();
    Frames(1);
    EXPECT_EQ(waiting->particles().size(), 1u);
    EXPECT_EQ(AnimationSystem::Find()->ParticleSystems().size(), 2u);
}

// A flash on a gun: the burst rides the emitter as it moves and turns; without the flag the
// particles stay where they were emitted.
TEST_F(ParticleTest, ParticlesFollowingTheEmitterMoveAndTurnWithIt) {
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (const bool follow : {true, false}) {
        ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
            p.playOnAwake = false;
            p.burst = 3;
            p.speed = 1;
            p.rate = 0;
            p.lifetime = 1;
        });
        ps->followEmitter = follow;
        ps->Play();
        Frames(1);
        std::vector<glm::vec3> before;
        for (const Particle& p : ps->particles()) before.push_back(p.velocity);
        Transform* t = ps->transform();
        t->SetLocalPosition({1, 2, 5});  // 2 ahead, and turned a quarter
        t->SetLocalRotation(turn);
        Frames(1);
        ASSERT_EQ(ps->particles().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Particle& p = ps->particles()[i];
            const glm::vec3 velocity = follow ? turn * before[i] : before[i];
            const glm::vec3 origin = follow ? glm::vec3(1, 2, 5) : glm::vec3(1, 2, 3);
            EXPECT_NEAR(glm::length(p.velocity - velocity), 0.0f, 1e-4f) << "follow " << follow;
            EXPECT_NEAR(glm::length(p.position - (origin + velocity * p.age)), 0.0f, 1e-4f) << "follow " << follow;
        }
        ps->gameObject()->SetActive(false);
    }
}

// A puff's directions under a seed, and the game's next draw after it.
struct Puff {
    std::vector<glm::vec3> directions;
    float gameDraw = 0.0f;
};

Puff Emitted(std::uint64_t seed, int burst) {
    Engine engine(Engine::Options{seed});
    engine.BeginStaging("test", "", 0);
    engine.CommitStaging();
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.rate = 0; });
    ps->burst = burst;
    ps->Stop();
    ps->Play();
    engine.Frame(0.1f);
    Puff out;
    for (const Particle& p : ps->particles()) out.directions.push_back(p.velocity);
    out.gameDraw = Random::value();
    return out;
}

// Particles only show: their scatter repeats under a seed and leaves the game's stream alone,
// so a camp fire's smoke cannot change where a zombie wanders.
TEST(ParticleSystem, IsRepeatableUnderASeedWithoutDrawingFromTheGamesStream) {
    const Puff first = Emitted(7, 20);
    EXPECT_EQ(first.directions.size(), 20u);
    EXPECT_EQ(Emitted(7, 20).directions, first.directions);
    EXPECT_NE(Emitted(8, 20).directions, first.directions);
    EXPECT_EQ(Emitted(7, 0).gameDraw, first.gameDraw);
    EXPECT_NE(Emitted(8, 0).gameDraw, first.gameDraw);
}

// A shot's flash lives 0.08 s; a frame that took longer must still show it once, at its start.
TEST_F(ParticleTest, AFlashBornInALongFrameIsDrawnOnceBeforeItDies) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.loop = false;
        p.duration = 0.05f;
        p.lifetime = 0.08f;
        p.rate = 0;
        p.burst = 4;
    });
    for (const float frame : {0.02f, 0.3f}) {
        ps->Play();  // in the frame's update, as a gun fires
        engine.Frame(frame);
        ASSERT_EQ(ps->particles().size(), 4u) << frame;
        for (const Particle& p : ps->particles()) EXPECT_EQ(p.color.a, 1.0f) << "at full strength, " << frame;
        Frames(1);
        EXPECT_TRUE(ps->particles().empty()) << frame;
    }
}

}  // namespace
}  // namespace uf

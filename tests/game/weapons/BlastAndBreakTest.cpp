// Gunfire that breaks a barrel, and a grenade among a group of zombies, against the real
// receivers.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/enemies/HealthScript.h"
#include "game/level/GameControllerScript.h"
#include "game/weapons/DestructibleProps.h"
#include "game/weapons/ThrowableItem.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/ObjectPool.h"
#include "kits/fps/WeaponProjectile.h"
#include "kits/zombie/ZombieAI.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class BlastAndBreakTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerPrefs::SetInt("Env0LevelCleared", 2);  // two of the three zombies are chosen
        LoadScene("weapons/blast.json", 2);
        Frames(2);
    }
    static GameControllerScript* Gc() { return Find<GameControllerScript>("/GameController"); }
    static GameObject* Chosen(int i) { return Gc()->EnemiesSelected.at(i).get(); }
    static int CountLogStarting(const std::string& prefix) {
        const auto texts = LogTexts();
        return static_cast<int>(
            std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; }));
    }
    static void Place(GameObject* go, const glm::vec3& at) { go->transform()->SetPosition(at); }
};

TEST_F(BlastAndBreakTest, GunfireBreaksTheBarrelOnTheTenthHitAndHurtsOnlyTheNearChosenZombie) {
    ASSERT_EQ(Gc()->EnemiesSelected.size(), 2u);
    Place(Chosen(0), {6, 0, 0});  // 6 units from the barrel: within reach
    Place(Chosen(1), {0, 0, 7});  // 7 units: just out of reach
    auto* rifle = Find<GunShooter>("/Player/Camera/Rifle");
    auto* barrel = Find<DestructibleProps>("/Barrel");
    Find<Transform>("/Player/Camera")->LookAt(glm::vec3(0, 0.6f, 0));
    for (int shot = 1; shot <= 9; ++shot) rifle->Shoot();
    EXPECT_EQ(barrel->Health, 10);
    EXPECT_FALSE(barrel->hasExploded);
    rifle->Shoot();
    EXPECT_TRUE(barrel->hasExploded);
    EXPECT_EQ(Chosen(0)->GetComponent<ZombieAI>()->health, 100 - 500);
    EXPECT_EQ(Chosen(1)->GetComponent<ZombieAI>()->health, 100);
    EXPECT_EQ(CountLog("Enemy: " + Chosen(0)->name), 1);
    EXPECT_EQ(CountLog("kljashdjkalshdljkashdljkashkd"), 1);
    Seconds(2);  // the pieces fade out after a second and the barrel is gone
    EXPECT_EQ(Object("/Barrel"), nullptr);
}

TEST_F(BlastAndBreakTest, GrenadeHurtsTheGroupInTheOpenAndSparesTheOneBehindTheWall) {
    GameObject* grenade = Object("/Grenade");
    auto* zombies = Object("/Zombies")->transform();
    Place(zombies->GetChild(0)->gameObject(), {-14, 0, 20});  // 6 m away, in the open
    Place(zombies->GetChild(1)->gameObject(), {-20, 0, 30});  // 10 m away, behind the wall
    Place(zombies->GetChild(2)->gameObject(), {-26, 0, 24});  // in the open
    grenade->SetActive(true);
    Frames(1);
    grenade->GetComponent<ThrowableItem>()->OnDetonate();
    EXPECT_EQ(zombies->GetChild(0)->GetComponent<ZombieAI>()->health, 0);
    EXPECT_EQ(zombies->GetChild(1)->GetComponent<ZombieAI>()->health, 100);
    EXPECT_EQ(zombies->GetChild(2)->GetComponent<ZombieAI>()->health, 0);
    EXPECT_FALSE(Find<FPSPlayerController>("/Player")->isDead);  // 20 m off
    EXPECT_EQ(CountLog("allNearbyColliders.length: 5"), 1);      // the floor, the grenade itself, three zombies
}

// The blast's sound rides on a copy of its effect, made at the blast: with the effects switch off
// it stays silent as every other sound does.
TEST_F(BlastAndBreakTest, TheBlastSoundFollowsTheEffectsSwitch) {
    auto* model = GameObject::Create("BlastModel")->AddComponent<ParticleSystem>();
    for (const auto& [path, effectsOff] : {std::pair{"/Grenade", false}, {"/Sticky", true}}) {
        SCOPED_TRACE(path);
        auto* item = Find<ThrowableItem>(path);
        ASSERT_NE(item, nullptr);
        item->DetonateFX = model;
        AudioSystem::Find()->SetPointSoundsMuted(effectsOff);
        item->gameObject()->SetActive(true);
        Frames(1);
        item->OnDetonate();
        int blasts = 0;
        for (const AudioSource* source : FindObjectsOfType<AudioSource>()) {
            if (source->gameObject() == model->gameObject() || !source->GetComponent<ParticleSystem>()) continue;
            ++blasts;
            EXPECT_EQ(source->mute, effectsOff);
        }
        EXPECT_EQ(blasts, 1);
        Seconds(3);  // the copy and its sound are gone before the next blast
    }
}

TEST_F(BlastAndBreakTest, ALauncherRoundBlastsWhereItLandsHurtingTheNearAndSparingTheFar) {
    ASSERT_EQ(Gc()->EnemiesSelected.size(), 2u);
    Place(Chosen(0), {11, 0, 10});  // a metre from where the round lands
    Place(Chosen(1), {10, 0, 17});  // 7 m off: out of the blast
    GameObject* launcher = Object("/Player/Camera/Launcher");
    launcher->SetActive(true);
    Find<Transform>("/Player/Camera")->LookAt(glm::vec3(10, 0, 10));  // the floor between them
    launcher->GetComponent<GunShooter>()->Shoot();
    auto blasts = [] { return CountLogStarting("allNearbyColliders.length"); };
    for (int frame = 0; frame < 120 && blasts() == 0; ++frame) Frames(1);
    EXPECT_EQ(blasts(), 1);
    EXPECT_EQ(Chosen(0)->GetComponent<ZombieAI>()->health, 100 - 150);
    EXPECT_EQ(Chosen(1)->GetComponent<ZombieAI>()->health, 100);
    EXPECT_FALSE(Find<FPSPlayerController>("/Player")->isDead);
    EXPECT_EQ(ObjectPool::Find("Bullet")->available(), 2);  // the round is back in its pool
}

TEST_F(BlastAndBreakTest, ABrokenBarrelTakesTwoHundredFromAChosenDogInReach) {
    Gc()->EnemiesSelected.push_back(Ref<GameObject>(Object("/DogHolder")));
    auto* dog = Find<HealthScript>("/DogHolder/Dog");
    const int before = dog->Health;
    Find<DestructibleProps>("/Barrel")->OnDamage(1000);
    EXPECT_EQ(dog->Health, before - 200);
}

TEST_F(BlastAndBreakTest, AStickyGrenadeHoldsToWhatItHitsDrawsTheZombiesAndGoesOffAfterItsDelay) {
    GameObject* near = Object("/Zombies")->transform()->GetChild(0)->gameObject();
    GameObject* far = Object("/Zombies")->transform()->GetChild(1)->gameObject();
    Place(near, {20, 0, 20});  // under the grenade
    Place(far, {20, 0, 30});   // 10 m off: out of hearing
    GameObject* g = Object("/Sticky");
    g->SetActive(true);
    g->GetComponent<Rigidbody>()->isKinematic = false;
    auto* grenade = g->GetComponent<ThrowableItem>();
    grenade->OnThrown(nullptr);
    for (int frame = 0; frame < 120 && !grenade->hasStucked; ++frame) Frames(1);
    ASSERT_TRUE(grenade->hasStucked);
    EXPECT_EQ(g->transform()->parent(), near->transform()) << "held by the zombie it landed on";
    EXPECT_TRUE(grenade->hasMadeSound);
    EXPECT_EQ(near->GetComponent<ZombieAI>()->state(), ZombieState::Chase) << "drawn by the sound";
    EXPECT_EQ(far->GetComponent<ZombieAI>()->state(), ZombieState::Idle);
    Place(near, {22, 0, 20});
    Seconds(0.9);
    EXPECT_FALSE(grenade->hasDetonated);
    EXPECT_NEAR(g->transform()->position().x, 22.0f, 0.5f) << "it went where the zombie went";
    Seconds(0.2);
    EXPECT_EQ(near->GetComponent<ZombieAI>()->health, 0);
    EXPECT_EQ(far->GetComponent<ZombieAI>()->health, 100);
}

TEST_F(BlastAndBreakTest, ARoundReturnsToItsPoolFiveSecondsAfterItsFirstFiringWhateverCameBetween) {
    // Fired, put back after 1 s and fired again at 2 s: the first firing's return still comes
    // at 5 s, 3 s into the second flight.
    GameObject* launcher = Object("/Player/Camera/Launcher");
    launcher->SetActive(true);
    Find<Transform>("/Player/Camera")->LookAt(glm::vec3(0, 100, -20));  // the open sky: nothing to hit
    auto* gun = launcher->GetComponent<GunShooter>();
    ObjectPool* pool = ObjectPool::Find("Bullet");
    gun->Shoot();
    EXPECT_EQ(pool->available(), 1);
    Seconds(1);
    const auto flying = FindObjectsOfType<WeaponProjectile>();
    ASSERT_EQ(flying.size(), 1u);
    flying.front()->AddBackToQueue();
    EXPECT_EQ(pool->available(), 2);
    Seconds(1);
    gun->Shoot();
    EXPECT_EQ(pool->available(), 1);
    Seconds(2.9);
    EXPECT_EQ(pool->available(), 1) << "still flying at 4.9 s";
    Seconds(0.2);
    EXPECT_EQ(pool->available(), 2) << "back at 5 s";
}

}  // namespace
}  // namespace uf

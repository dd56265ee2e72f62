// The two hot paths of the player's weapons: a frame in which 200 rounds leave the assault rifle in
// the real street level (goal <= 0.5 ms), and a grenade blast among 50 zombies' colliders with a
// wall in between (overlap, line of sight, damage; goal <= 0.2 ms). Each of the 200 is a whole
// shot as the trigger fires it: ammunition, sound, muzzle flash, kick, clips, the ray, and its hit
// handled (hit rules, hit effect and sound, damage by tag). Between the timed bursts the level
// runs a frame, untimed, so effects end, sounds finish and zombies move as they do in play. The
// shots run with hit handling (0), without (1: no rules, effects or damage), and with hit
// handling among zombies that each carry a switched-off ragdoll of six bodies (2), which must
// cost the rays nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/weapons/ThrowableItem.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/PlayerLink.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {
namespace {

void LoadProject() {
    static const bool loaded =
        (LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current()), true);
    (void)loaded;
}

// A zombie's ragdoll as it waits for its death: six bodies with their colliders under a switched-off
// child (torso, head, arms, legs).
void AddSwitchedOffRagdoll(GameObject* zombie) {
    GameObject* ragdoll = GameObject::Create("Ragdoll");
    ragdoll->transform()->SetParent(zombie->transform(), false);
    ragdoll->SetActive(false);
    const glm::vec3 parts[] = {{0, 1.1f, 0},    {0, 1.6f, 0},     {-0.3f, 1.2f, 0},
                               {0.3f, 1.2f, 0}, {-0.1f, 0.5f, 0}, {0.1f, 0.5f, 0}};
    for (const glm::vec3& at : parts) {
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(ragdoll->transform(), false);
        part->transform()->SetLocalPosition(at);
        part->AddComponent<CapsuleCollider>()->radius = 0.1f;
        part->AddComponent<Rigidbody>();
    }
}

void BM_GunRaysInTheStreet(benchmark::State& state) {
    LoadProject();
    Debug::SetKeepEntries(false);
    Engine engine;
    SceneLoader::Install(engine);
    engine.SetBuildPath(2, std::string(UF_SOURCE_DIR) + "/scenes/environment.json");
    if (!engine.LoadNow(2).empty()) {
        state.SkipWithError("the street level did not load");
        return;
    }
    const bool ragdolls = state.range(0) == 2;  // each zombie with a switched-off ragdoll
    int ragdollCount = 0;
    if (ragdolls)
        for (GameObject* zombie : std::vector<GameObject*>(engine.ObjectsInOrder(true)))
            if (zombie->tag == "KrelZombie" && zombie->GetComponent<ZombieAI>()) {
                AddSwitchedOffRagdoll(zombie);
                ++ragdollCount;
            }
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
    GameObject* gunObject = engine.FindByPath("/Player/Main Camera/Guns/Gun5");
    auto* gun = gunObject ? gunObject->GetComponent<GunShooter>() : nullptr;
    if (!gun) {
        state.SkipWithError("no assault rifle");
        return;
    }
    gunObject->SetActive(true);
    gun->spread = 3.0f;
    PlayerLink::SetInvincible(true);        // the street's zombies come for the player between bursts
    const bool bare = state.range(0) == 1;  // the same shots with no hit handling, for comparison
    const auto hitRule = GunShooter::hitRule();
    const auto damageRule = BulletHits::damageRule();
    if (bare) {
        GunShooter::hitRule() = nullptr, BulletHits::damageRule() = nullptr;
        gun->bulletHits.hits.clear();
    }
    // 200 rounds a frame would kick the view round and round: every burst leaves from one aim.
    Transform* view = gun->AimCamera()->transform();
    const glm::quat aim = view->localRotation();
    for (auto _ : state) {
        gun->currentAmmo = 1000;
        for (int i = 0; i < 200; ++i) gun->Shoot();
        state.PauseTiming();
        engine.Frame(1.0 / 60);
        view->SetLocalRotation(aim);
        state.ResumeTiming();
    }
    GunShooter::hitRule() = hitRule;
    BulletHits::damageRule() = damageRule;
    state.SetItemsProcessed(state.iterations() * 200);
    if (ragdolls) state.counters["ragdolls"] = ragdollCount;
}
BENCHMARK(BM_GunRaysInTheStreet)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_GrenadeAmongFiftyColliders(benchmark::State& state) {
    LoadProject();
    Debug::SetKeepEntries(false);
    Engine engine;
    engine.BeginStaging("blast", "", 0);
    engine.CommitStaging();
    std::vector<ZombieAI*> zombies;
    for (int i = 0; i < 50; ++i) {
        GameObject* z = GameObject::Create("Z" + std::to_string(i));
        z->tag = "KrelZombie";
        z->layer = LayerMask::NameToLayer("KrelZombie");
        z->transform()->SetLocalPosition({static_cast<float>(i % 10) * 1.4f - 7.0f, 0.0f,
                                         static_cast<float>(i / 10) * 1.4f - 3.0f});
        z->AddComponent<CapsuleCollider>();
        zombies.push_back(z->AddComponent<ZombieAI>());
    }
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = LayerMask::NameToLayer("Obstacle");
    wall->transform()->SetLocalPosition({0, 1, -5});
    wall->transform()->SetLocalScale({20, 2, 0.5f});
    wall->AddComponent<BoxCollider>();
    GameObject* g = GameObject::Create("Grenade");
    g->transform()->SetLocalPosition({0, 0.3f, -7});
    auto* grenade = g->AddComponent<ThrowableItem>();
    grenade->affectRadius = 15.0f;
    engine.Frame(0.02f);
    for (auto _ : state) {
        for (ZombieAI* z : zombies) z->health = 1 << 30;
        grenade->hasDetonated = false;
        grenade->OnDetonate();
    }
}
BENCHMARK(BM_GrenadeAmongFiftyColliders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace uf

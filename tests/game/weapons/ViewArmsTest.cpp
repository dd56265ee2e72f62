// The player's arms in the shipped player prefab: each weapon is held by arms of its own kind,
// the right hand on the grip; they shoot, reload and swing with the weapon, go with it when it is
// put away and are out of sight through the sniper's scope.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/WeaponHandler.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

const std::string kGuns = "/Player/Main Camera/Guns/";

struct Held {
    int id;
    std::string weapon;  // under kGuns
    std::string arms;    // the arms' object, under the weapon
    std::string grip;    // the object at the weapon's grip and turned as held, under the weapon (empty: itself)
    std::string model;   // the arms' model file
};

const Held kHeld[] = {
    {1, "Gun1", "Model/Arms", "Model/Body", "player_arms_pistol.glb"},
    {2, "Gun2", "Model/Arms", "Model/Body", "player_arms_dual.glb"},
    {5, "Gun5", "Model/Arms", "Model/Body", "player_arms.glb"},
    {9, "Gun9", "Model/Arms", "Model/Body", "player_arms.glb"},
    {12, "Knife", "Arms", "", "player_arms_knife.glb"},  // the blade itself is tilted up in the fist
};

class ViewArmsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int id = 1; id <= 11; ++id) PlayerPrefs::SetInt("Weapon" + std::to_string(id), 1);
        LoadScene("weapons/firing.json", 2);
        Seconds(1);
    }
    void Equip(int id) {
        WeaponHandler* handler = Find<WeaponHandler>(kGuns.substr(0, kGuns.size() - 1));
        ASSERT_NE(handler, nullptr);
        handler->EquipWeapon(id);
        Seconds(0.6);  // past the equip time
    }
    static Animation* ArmsClips(const Held& h) { return Find<Animation>(kGuns + h.weapon + "/" + h.arms); }
    static FPSInputs& Inputs() { return Find<FPSPlayerController>("/Player")->inputs; }
};

TEST_F(ViewArmsTest, EachWeaponIsHeldByItsOwnArmsWithTheRightHandOnTheGripAndOnlyTheWeaponInHandShowsThem) {
    for (const Held& h : kHeld) {
        Equip(h.id);
        GameObject* arms = Object(kGuns + h.weapon + "/" + h.arms);
        ASSERT_NE(arms, nullptr) << h.weapon;
        EXPECT_TRUE(arms->activeInHierarchy()) << h.weapon;
        const auto* renderer = arms->GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->mesh, "assets/characters/" + h.model) << h.weapon;
        const Transform* mount = renderer->Bone("GunMount");
        ASSERT_NE(mount, nullptr) << h.weapon;
        const Transform* grip = Object(kGuns + h.weapon + (h.grip.empty() ? "" : "/" + h.grip))->transform();
        EXPECT_LT(glm::distance(mount->position(), grip->position()), 0.002f) << h.weapon;
        EXPECT_GT(glm::dot(mount->forward(), grip->forward()), 0.999f) << h.weapon;
        for (const Held& other : kHeld)
            if (other.weapon != h.weapon)
                EXPECT_FALSE(Object(kGuns + other.weapon + "/" + other.arms)->activeInHierarchy())
                    << other.weapon << " while " << h.weapon << " is in hand";
    }
}

TEST_F(ViewArmsTest, TheArmsFireReloadAndSwingWithTheWeapon) {
    const Held& rifle = kHeld[2];
    Equip(rifle.id);
    Animation* gun = Find<Animation>(kGuns + "Gun5/Model/Body");
    Inputs().shootInput = true;
    Frames(2);
    Inputs().shootInput = false;
    EXPECT_TRUE(gun->IsPlaying("fire"));
    EXPECT_TRUE(ArmsClips(rifle)->IsPlaying("fire"));
    Frames(30);
    Find<GunShooter>(kGuns + "Gun5")->Reload();
    Frames(1);
    EXPECT_TRUE(gun->IsPlaying("reload"));
    EXPECT_TRUE(ArmsClips(rifle)->IsPlaying("reload"));

    const Held& knife = kHeld[4];
    Equip(knife.id);
    Inputs().shootInput = true;
    Frames(1);
    EXPECT_TRUE(Find<Animation>(kGuns + "Knife")->IsPlaying("Slash"));
    EXPECT_TRUE(ArmsClips(knife)->IsPlaying("Slash"));
    Seconds(0.65);  // the slash is over: the stab follows, the arms with it
    EXPECT_TRUE(Find<Animation>(kGuns + "Knife")->IsPlaying("Stab"));
    EXPECT_TRUE(ArmsClips(knife)->IsPlaying("Stab"));
    Inputs().shootInput = false;
}

// Each Uzi flashes at its own barrel's tip, shot by shot in turn.
TEST_F(ViewArmsTest, TheTwinUzisFlashInTurnAtTheirOwnMuzzles) {
    Equip(2);
    const std::string model = kGuns + "Gun2/Model/Body/gun_uzi/";
    auto* right = Find<ParticleSystem>(model + "Muzzle/Flash");
    auto* left = Find<ParticleSystem>(model + "Muzzle.L/Flash");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_LT(left->transform()->position().x, right->transform()->position().x - 0.15f) << "the left gun's tip";
    auto* gun = Find<GunShooter>(kGuns + "Gun2");
    gun->Shoot();
    EXPECT_TRUE(right->isEmitting());
    EXPECT_FALSE(left->isPlaying());
    Seconds(0.2);
    gun->Shoot();
    EXPECT_TRUE(left->isEmitting());
    EXPECT_FALSE(right->isEmitting());
}

TEST_F(ViewArmsTest, ThroughTheSniperScopeTheArmsAreOutOfSightAndComeBackAfter) {
    const Held& sniper = kHeld[3];
    Equip(sniper.id);
    GameObject* arms = Object(kGuns + "Gun9/Model/Arms");
    Inputs().ironsightInput = true;
    Seconds(0.5);
    EXPECT_FALSE(arms->activeInHierarchy());
    EXPECT_TRUE(Object("/GameController/AimView/Scope/ScopeView")->activeSelf());
    // The scope's black surround lies under the touch controls and the HUD, which stay usable.
    EXPECT_LT(Find<Canvas>("/GameController/AimView")->sortOrder, Find<Canvas>("/Player/Controls")->sortOrder);
    EXPECT_LT(Find<Canvas>("/GameController/AimView")->sortOrder, Find<Canvas>("/GameController/HUD")->sortOrder);
    Inputs().ironsightInput = false;
    Seconds(0.5);
    EXPECT_TRUE(arms->activeInHierarchy());
    EXPECT_FALSE(Object("/GameController/AimView/Scope/ScopeView")->activeSelf());
}

}  // namespace
}  // namespace uf

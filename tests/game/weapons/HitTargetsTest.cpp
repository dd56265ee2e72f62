// The bullet rules keep what they found on each object struck, and find it again once the object
// tree has changed: a health added later, a part moved under another owner.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/enemies/HealthScript.h"
#include "game/weapons/BulletHitRules.h"
#include "kits/fps/GunShooter.h"
#include "tests/game/GameFixture.h"

namespace uf {

class HitTargetsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.BeginStaging("range", "", 0);
        engine.CommitStaging();
        GameObject* holder = GameObject::Create("Gun");
        holder->SetActive(false);
        gun = holder->AddComponent<GunShooter>();
    }
    void Shoot(GameObject* go) {
        RaycastHit hit;
        hit.transform = go->transform();
        BulletHitRules::OnHit(*gun, hit);
    }
    GunShooter* gun = nullptr;
};

TEST_F(HitTargetsTest, AHitReachesAHealthAddedOrMovedInSinceTheLastHit) {
    GameObject* part = GameObject::Create("Part");
    Shoot(part);  // nothing to hurt yet
    auto* own = part->AddComponent<HealthScript>();
    Shoot(part);
    Shoot(part);
    EXPECT_EQ(own->Health, 80);
    Object::Destroy(own);
    Frames(1);
    GameObject* owner = GameObject::Create("Owner");
    auto* above = owner->AddComponent<HealthScript>();
    Shoot(part);  // the health went with its component, the owner is no parent yet
    part->transform()->SetParent(owner->transform());
    Shoot(part);
    EXPECT_EQ(above->Health, 90);
}

}  // namespace uf

#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Collider;
class EnemyBullet;
class FPSPlayerController;
struct RaycastHit;

// The player's hit zone for enemy fire (a trigger volume on the player): a flying body (a
// collider on a rigid body that physics moves) that enters it costs the player 5 health, and an
// enemy bullet whose flight meets it does the same and is spent.
class BulletDetector : public Behaviour {
    UF_OBJECT(BulletDetector)
public:
    static constexpr int kDamage = 5;

    Ref<FPSPlayerController> MFPSC;

    void OnTriggerEnter(Collider* other) override;
    // The enemy bullets' hit rule: takes the bullet when it met a detector.
    static bool TakeBullet(EnemyBullet& bullet, const RaycastHit& hit);
};

}  // namespace uf

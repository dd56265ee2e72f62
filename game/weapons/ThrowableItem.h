#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"
#include "kits/fps/IThrowable.h"

namespace uf {

class Collider;
class FPSPlayerController;
class ParticleSystem;
class Transform;

// A grenade. Thrown, it goes off after DetonateDelay (a sticky one from when it sticks to what
// it hits; a sound attractor draws the zombies within hearing to where it lands). The blast
// hurts what is within affectRadius and in the open: zombies, dogs, the shooter enemies, the
// player, and throws breakable props apart.
class ThrowableItem : public Behaviour, public IThrowable {
    UF_OBJECT(ThrowableItem)
public:
    std::string ItemName;
    float affectRadius = 15.0f;
    std::vector<std::string> _hitMask{"Default", "KrelZombie", "Target", "Player"};
    std::vector<std::string> _obstacleMask{"Obstacle"};
    Ref<ParticleSystem> DetonateFX;
    std::string DetonateSFX = "explosion";
    std::string AttractSoundSFX = "ui_click";
    float DetonateDelay = 5.0f;
    float forceAmtOnRigidbodies = 25.0f;
    int damage = 100;
    bool KillAllNearby = true;
    bool isSticky = false;
    bool isSoundAttractor = false;
    bool shouldDetonate = true;
    bool destroyObjectOnDetonate = false;
    bool canHitOurself = true;
    Ref<FPSPlayerController> _myController;
    CustomEvents OnDetonateEvent;
    bool hasStucked = false;
    bool hasMadeSound = false;
    bool hasDetonated = false;
    Ref<Transform> collidedWith;
    std::vector<Ref<Collider>> allNearbyColliders;

    void OnDetonate();
    void OnThrown(FPSPlayerController* thrower) override;
    void DetonateNow(FPSPlayerController* thrower) override;

    void OnCollisionEnter(const Collision& collision) override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void Release();
    void PlayBlast(GameObject*& fx);
    void Strike(Collider& k, const glm::vec3& centre, int obstacles);
    static bool InOpen(const glm::vec3& from, const Collider& k, int obstacles);
};

}  // namespace uf

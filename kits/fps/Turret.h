#pragma once
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class FPSPlayerController;
class GameObject;
class Transform;

// A fixed gun emplacement (tag "Turret"): it counts itself among the level's enemies when it
// starts, turns to the player in sight within `range` and fires `fireRate` times a second (a
// copy of its projectile, or a direct hit of `damage` without one). Its health runs down under
// fire; at zero it explodes and reports its kill, once.
class Turret : public Behaviour {
    UF_OBJECT(Turret)
public:
    int health = 100;
    float range = 25.0f;
    float fireRate = 2.0f;
    int damage = 5;
    float turnSpeed = 180.0f;  // degrees a second
    Ref<GameObject> projectileTemplate;
    Ref<Transform> muzzle;
    Ref<Transform> head;  // the part that turns; the turret itself without one
    bool isDestroyed = false;

    void ApplyDamage(int amount, Transform* attacker);
    void ApplyDamage(int amount) { ApplyDamage(amount, nullptr); }
    void Explode();

    void Start() override;
    // Counts this enemy into the level's total (after the level has made its own count).
    void JoinLevel();
    void Update() override;

private:
    void TurnTowards(const glm::vec3& point);
    void Fire(FPSPlayerController& player);
    glm::vec3 Muzzle() const;

    Ref<FPSPlayerController> player_;
    float nextSearch_ = 0.0f;
    float nextShot_ = 0.0f;
};

}  // namespace uf

#pragma once
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class FPSPlayerController;
class Transform;

// A standing gunman (tag "ShooterAI"): faces the player in sight within `range` and fires once
// every `fireInterval`, each shot taking `damage` from the player. It joins the level's enemies
// when it starts, dies once at zero health, reporting its kill, and is gone after `removeDelay`.
class ShooterEnemy : public Behaviour {
    UF_OBJECT(ShooterEnemy)
public:
    int health = 100;
    float range = 30.0f;
    int damage = 5;
    float fireInterval = 1.0f;
    float removeDelay = 3.0f;
    Ref<Transform> eyes;
    bool isDead = false;

    void ApplyDamage(int amount);
    void Die();

    void Start() override;
    // Counts this enemy into the level's total (after the level has made its own count).
    void JoinLevel();
    void Update() override;

private:
    glm::vec3 Eyes() const;

    Ref<FPSPlayerController> player_;
    float nextSearch_ = 0.0f;
    float nextShot_ = 0.0f;
};

}  // namespace uf

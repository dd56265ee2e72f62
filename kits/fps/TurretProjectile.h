#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace uf {

// A turret's shell: flies straight along its forward at `speed`, checking the way it went each
// frame; it hurts the player it meets by `damage` and explodes on whatever it hits, at the end
// of its `lifetime`, or when the player shoots it.
class TurretProjectile : public Behaviour {
    UF_OBJECT(TurretProjectile)
public:
    float speed = 20.0f;
    int damage = 10;
    float lifetime = 5.0f;
    bool exploded = false;

    void Explode();

    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0.0f;
};

}  // namespace uf

#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "kits/fps/IHealthSource.h"

namespace uf {

class GameControllerScript;
class HealthBar;
class MeshRenderer;
class ParticleSystem;

// A breakable prop (barrel, crate, car). Gun hits and melee blows wear its health down; at zero
// it breaks apart with an effect and a sound, drops its items, and hurts the level's chosen
// enemies that stand nearer than DistanceToKill. A grenade only throws its pieces apart. Both
// happen once; the pieces then fade out and are removed.
class DestructibleProps : public Behaviour, public IHealthSource {
    UF_OBJECT(DestructibleProps)
public:
    Ref<GameControllerScript> GCS;
    std::int32_t Health = 100;
    float _destructionForce = 10.0f;
    float range = 5.0f;
    bool fadeMesh = true;
    float fadeMeshDelay = 5.0f;
    float fadeMeshDuration = 0.5f;
    Ref<ParticleSystem> destructionFX;
    std::string destructionSFX = "explosion";
    std::vector<Ref<MeshRenderer>> childRenderers;
    Ref<HealthBar> healthBar;
    bool hasExploded = false;
    float DistanceToKill = 7.0f;

    void OnDamage(int amount);
    void DestroyObject();
    void OnExplosion(float forceAmt, const glm::vec3& pos, float radius);
    Routine FadeMesh();

    float HealthFraction() const override;

    void Awake() override;
    void Start() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void LoosenPieces(bool detach, float force, const glm::vec3& centre, float radius);
    void HurtNearbyEnemies();
    std::int32_t startHealth_ = 100;
};

}  // namespace uf

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class FPSPlayerController;
class Transform;
struct RaycastHit;

// An enemy's bullet: flies along its forward at `speed`, checking each frame the way from where
// it was to where it goes against `hitLayers`. The game's hit rule sees every collider on the
// way first (it may take the bullet, as the player's hit zone does); past that, triggers are
// flown through and the first solid thing stops it, with a small mark where it struck (and
// `zombieDamage` to a zombie, for allies' bullets). It is gone at `lifetime` or on a hit.
class EnemyBullet : public Behaviour {
    UF_OBJECT(EnemyBullet)
public:
    // Answers true when it took the bullet.
    using HitRule = std::function<bool(EnemyBullet& bullet, const RaycastHit& hit)>;
    static HitRule& hitRule();

    float speed = 60.0f;
    float lifetime = 3.0f;
    std::vector<std::string> hitLayers;  // empty: every layer a ray sees by default
    Ref<FPSPlayerController> player;
    Ref<Transform> shooter;  // the gun that fired it, when one says so
    int zombieDamage = 0;
    float markLifetime = 5.0f;

    void OnEnable() override;
    void Update() override;
    // Switched off and removed.
    void Spend();

private:
    int Mask() const;
    bool Strike(const RaycastHit& hit);
    void Mark(const RaycastHit& hit);

    float age_ = 0.0f;
};

}  // namespace uf

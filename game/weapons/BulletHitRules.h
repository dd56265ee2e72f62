#pragma once

namespace uf {

class GunShooter;
class Transform;
struct RaycastHit;

// What the player's gun hits do in this game, filled into the FPS kit's hooks at start-up:
// the soldiers' and generic health components on every hit (OnHit), and the drawn damage by
// what was hit, with the fixed headshot damage (GiveDamage).
class BulletHitRules {
public:
    static void OnHit(GunShooter& gun, const RaycastHit& hit);
    static void GiveDamage(Transform& target, Transform* shooter, int damage);
    static void Install();
};

}  // namespace uf

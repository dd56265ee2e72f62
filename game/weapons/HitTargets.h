#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace uf {

class AISoldierScript;
class DestructibleProps;
class FPSPlayerController;
class GameObject;
class HealthScript;
class ShooterEnemy;
class Turret;
class TurretProjectile;
class ZombieAI;
class ZombieHead;

// What a bullet can do to one object: the components the hit rules reach on it and its
// ancestors. A gun fires many rays a frame at the same few walls and zombies, so each object's
// answer is found once and kept until the object tree changes.
struct HitTarget {
    bool enemy = false;              // the crosshair's enemy test: the hit marker shows
    Ref<HealthScript> health;        // on the object or an ancestor
    Ref<AISoldierScript> soldier;    // a soldier's body
    Ref<AISoldierScript> headOwner;  // a soldier's head: the soldier above it
    Ref<ZombieHead> zombieHead;
    Ref<ZombieAI> zombieAbove;  // the zombie a head belongs to (on the object or an ancestor)
    Ref<ZombieAI> zombie;       // on the object itself
    Ref<Turret> turret;
    Ref<TurretProjectile> shell;
    Ref<FPSPlayerController> player;
    Ref<DestructibleProps> prop;
    Ref<ShooterEnemy> shooter;
};

class HitTargets {
public:
    static const HitTarget& Of(const GameObject& go);

private:
    static HitTarget Find(const GameObject& go);
    static inline std::unordered_map<const GameObject*, HitTarget> known_;
    static inline std::uint64_t version_ = 0;
    static inline const GameObject* lastObject_ = nullptr;
    static inline const HitTarget* last_ = nullptr;
};

}  // namespace uf

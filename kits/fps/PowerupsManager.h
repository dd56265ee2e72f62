#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "kits/fps/PowerupType.h"

namespace uf {

// One kind of powerup the player carries: its icon, how many are in stock, how long one lasts.
struct Powerup {
    UF_RECORD(Powerup)
    PowerupType type = PowerupType::Healthkit;
    std::string icon;
    int count = 0;
    float duration = 10.0f;
};

// The player's powerups. Consume uses one of a kind: a health kit heals 50 at once; the others
// last their duration (invincibility, 1.5 times the speed, twice the gun damage, no ammunition
// used). Using one while the same kind runs starts its time again.
class PowerupsManager : public Behaviour {
    UF_OBJECT(PowerupsManager)
public:
    static Ref<PowerupsManager> Instance;  // weak: a torn-down run leaves none

    std::vector<Powerup> powerups;
    float damageMultiplier = 0.0f;  // 0 while no damage powerup runs
    bool infiniteAmmo = false;
    bool invincible = false;
    float speedMultiplier = 1.0f;

    void Consume(PowerupType type);
    void ConsumeNumber(int type);           // event lists: the type by its number
    void Add(PowerupType type, int count);  // a pickup
    Powerup* Find(PowerupType type);
    bool IsActive(PowerupType type) const;

    static float ActiveDamageMultiplier();
    static bool InfiniteAmmoActive();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void Apply(PowerupType type, bool on);
    float endsAt_[5] = {-1, -1, -1, -1, -1};
};

}  // namespace uf

#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GunShooter;

// A level gun's base values (rate of fire, ammunition, magazine, aimed field of view), written
// to its shooter 0.4 s after the level starts.
class GunAmmoSetter : public Behaviour {
    UF_OBJECT(GunAmmoSetter)
public:
    Ref<GunShooter> WS;
    float FireRate = 8.0f;
    std::int32_t TotalAmmo = 90;
    std::int32_t CurrentAmmo = 30;
    std::int32_t AmmoCapacity = 30;
    std::int32_t FOV = 50;

    void Start() override;
    void SetWeaponStats();
    void CheckFields(ReadContext& ctx) const override;
};

}  // namespace uf

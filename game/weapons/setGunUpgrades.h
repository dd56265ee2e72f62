#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "game/level/NumberedGunPart.h"

namespace uf {

class GunShooter;

// The upgrades bought in the menu, applied to a level gun 1 s after the level starts: the rate
// of fire and the ammunition grow by the stored factors (0.4 when nothing was bought). The
// game controller writes the gun's number at set-up; the grenade takes no upgrades.
class setGunUpgrades : public Behaviour, public NumberedGunPart {
    UF_OBJECT(setGunUpgrades)
public:
    Ref<GunShooter> WS;
    std::int32_t GunID = 0;
    bool isGenerade = false;

    void Start() override;
    void setProperties();
    void TakeGunNumber(int gunNumber) override { GunID = gunNumber; }
};

}  // namespace uf

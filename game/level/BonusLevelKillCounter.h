#pragma once
#include "game/level/KillPopup.h"

namespace uf {

// The bonus level's "+" kill popup, punching its scale on each kill.
class BonusLevelKillCounter : public KillPopup {
    UF_OBJECT(BonusLevelKillCounter)

protected:
    std::string CountText() const override { return "+" + std::to_string(Count); }
};

}  // namespace uf

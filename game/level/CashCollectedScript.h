#pragma once
#include "game/level/KillPopup.h"

namespace uf {

// The "+$" popup that grows by 50 per kill and punches its scale on each.
class CashCollectedScript : public KillPopup {
    UF_OBJECT(CashCollectedScript)
public:
    void ResetCashCount();

protected:
    std::string CountText() const override { return "+$" + std::to_string(Count * 50); }
};

}  // namespace uf

#include "game/level/CashCollectedScript.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(CashCollectedScript, KillPopup) { t.Method("ResetCashCount", &CashCollectedScript::ResetCashCount); }

// Sets the inherited Count to zero, then calls TweenOnKill as a kill would.
void CashCollectedScript::ResetCashCount() {
    Count = 0;
    TweenOnKill();
}

}  // namespace uf

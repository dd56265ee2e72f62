/*
 * Works out the coin award, writes it on the label and adds it to the player's coins.
 */
#include "game/level/CoinsOnLevelCompleteScript.h"

#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/GameControllerScript.h"
#include "game/progress/ProgressKeys.h"

namespace uf {

UF_REGISTER(CoinsOnLevelCompleteScript, EndScreenResult) {
    t.Field("CoinsText", &CoinsOnLevelCompleteScript::CoinsText);
}

void CoinsOnLevelCompleteScript::Show(GameControllerScript& gcs) {
    Text* label = Required(CoinsText, *this, "CoinsText");
    if (!label) return;
    // A target of 12 pays 600. The bonus level goes by kills, since its end does not depend on
    // reaching the target.
    const int coins = 50 * (gcs.BonusLevel ? gcs.EnemiesKilled : gcs.TotalEnemies);
    label->text = std::to_string(coins);
    ProgressKeys::AddCoins(coins);
}

}  // namespace uf

#include "game/level/CoinsOnLevelCompleteScript.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/GameControllerScript.h"
#include "engine/core/Required.h"
#include "game/progress/ProgressKeys.h"

namespace uf {

UF_REGISTER(CoinsOnLevelCompleteScript, Behaviour) {
    t.Field("GCS", &CoinsOnLevelCompleteScript::GCS);
    t.Field("CoinsText", &CoinsOnLevelCompleteScript::CoinsText);
}

void CoinsOnLevelCompleteScript::Start() {
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    Text* label = gcs ? Required(CoinsText, *this, "CoinsText") : nullptr;
    if (!label) return;
    const int coins = 50 * (gcs->BonusLevel ? gcs->EnemiesKilled : gcs->TotalEnemies);
    label->text = std::to_string(coins);
    ProgressKeys::AddCoins(coins);
}

}  // namespace uf

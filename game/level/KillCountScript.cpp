/*
 * Writes one number from the controller into a label when Show runs, and does nothing if the label
 * is unset.
 */
#include "game/level/KillCountScript.h"

#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/GameControllerScript.h"

namespace uf {

UF_REGISTER(KillCountScript, EndScreenResult) { t.Field("KillCountxt", &KillCountScript::KillCountxt); }

void KillCountScript::Show(GameControllerScript& gcs) {
    // With 7 kills against a target of 10, the bonus level shows 7 and other levels show 10.
    if (Text* label = Required(KillCountxt, *this, "KillCountxt"))
        label->text = std::to_string(gcs.BonusLevel ? gcs.EnemiesKilled : gcs.TotalEnemies);
}

}  // namespace uf

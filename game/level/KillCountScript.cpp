#include "game/level/KillCountScript.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/GameControllerScript.h"
#include "engine/core/Required.h"

namespace uf {

UF_REGISTER(KillCountScript, Behaviour) {
    t.Field("GCS", &KillCountScript::GCS);
    t.Field("KillCountxt", &KillCountScript::KillCountxt);
}

void KillCountScript::Start() {
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    Text* label = gcs ? Required(KillCountxt, *this, "KillCountxt") : nullptr;
    if (label) label->text = std::to_string(gcs->BonusLevel ? gcs->EnemiesKilled : gcs->TotalEnemies);
}

}  // namespace uf

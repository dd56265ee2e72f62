/*
 * Counts a section's enemies in Start and hands the number to the game controller half a second
 * later, through a delayed call by name. Until then the controller's target is zero.
 */
#include "game/level/LevelScoreSetterScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/GameControllerScript.h"
#include "game/level/UIController.h"

namespace uf {

UF_REGISTER(LevelScoreSetterScript, Behaviour) {
    t.Field("GCS", &LevelScoreSetterScript::GCS);
    t.Field("TotalZombies", &LevelScoreSetterScript::TotalZombies);
    t.Field("LevelNumber", &LevelScoreSetterScript::LevelNumber);
    t.Method("resetTOTALENEMIES", &LevelScoreSetterScript::resetTOTALENEMIES);
}

void LevelScoreSetterScript::Start() {
    TotalZombies = 0;
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    if (!gcs) return;
    gcs->TotalEnemies = 0;
    // With five children of which two are switched off, the target becomes 3.
    for (const Transform* child : transform()->Children())
        if (child->gameObject()->activeSelf()) ++TotalZombies;  // direct children only
    Invoke("resetTOTALENEMIES", 0.5f);
}

void LevelScoreSetterScript::resetTOTALENEMIES() {
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    if (!gcs) return;
    gcs->TotalEnemies = TotalZombies;
    // Kills start again from zero and the completion latch is released before SetZombieZount runs,
    // so it works on the new section's numbers.
    gcs->EnemiesKilled = 0;
    gcs->BeginNewTarget();
    gcs->SetZombieZount();
    UIController* ui = Required(gcs->UIC, *gcs, "UIC");
    Text* label = ui ? Required(ui->LevelNumber, *ui, "LevelNumber") : nullptr;
    if (label) label->text = "Level: " + std::to_string(LevelNumber);
}

}  // namespace uf

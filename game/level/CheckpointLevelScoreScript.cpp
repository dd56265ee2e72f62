/*
 * Adds up the enemies of the listed waves and gives the controller the sum as its kill target.
 * Start writes the target, clears the kills and calls BeginNewTarget, then schedules ShowLevel,
 * which refreshes the enemy count and the level label.
 */
#include "game/level/CheckpointLevelScoreScript.h"

#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/CheckpointWaveScript.h"
#include "game/level/GameControllerScript.h"
#include "game/level/UIController.h"

namespace uf {

UF_REGISTER(CheckpointLevelScoreScript, Behaviour) {
    t.Field("GCS", &CheckpointLevelScoreScript::GCS);
    t.Field("Waves", &CheckpointLevelScoreScript::Waves);
    t.Field("LevelNumber", &CheckpointLevelScoreScript::LevelNumber);
    t.Field("TotalZombies", &CheckpointLevelScoreScript::TotalZombies);
    t.Method("ShowLevel", &CheckpointLevelScoreScript::ShowLevel);
}

void CheckpointLevelScoreScript::Start() {
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    if (!gcs) return;
    TotalZombies = 0;
    for (std::size_t i = 0; i < Waves.size(); ++i) {
        const Transform* wave = Required(Waves[i], *this, "Waves[" + std::to_string(i) + "]");
        // One unset wave ends the set-up here, so the controller is not given a partial sum.
        if (!wave) return;
        // Waves with 4 and 6 switched-on children make a target of 10.
        TotalZombies += CheckpointWaveScript::EnemiesOf(*wave);
    }
    gcs->TotalEnemies = TotalZombies;
    gcs->EnemiesKilled = 0;
    gcs->BeginNewTarget();
    // The controller writes its own level label in its set-up; this level's number goes up a
    // moment later, as a section's does.
    Invoke("ShowLevel", 0.5f);
}

void CheckpointLevelScoreScript::ShowLevel() {
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    if (!gcs) return;
    // Start changed the controller's target and kills without redrawing them, so the label is
    // brought up to date here.
    gcs->SetZombieZount();
    UIController* ui = Required(gcs->UIC, *gcs, "UIC");
    Text* label = ui ? Required(ui->LevelNumber, *ui, "LevelNumber") : nullptr;
    if (label) label->text = "Level: " + std::to_string(LevelNumber);
}

}  // namespace uf

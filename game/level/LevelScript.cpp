/*
 * Runs a chain of cutscenes through one index, currentCutScene. Start fires the level's start
 * events and plays the first; PlayCutScene switches on the child at the index and steps it, and
 * CutSceneEnd either plays the next child or, once the index equals the child count, fires the
 * closing events. With two children the index goes 0, 1, 2, and the second CutSceneEnd closes the
 * sequence.
 */
#include "game/level/LevelScript.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/CutSceneScript.h"
#include "game/level/GameControllerScript.h"
#include "game/level/UIController.h"

namespace uf {

UF_REGISTER(LevelScript, Behaviour) {
    t.Field("GCS", &LevelScript::GCS);
    t.Field("CutScenesParent", &LevelScript::CutScenesParent);
    t.Field("currentCutScene", &LevelScript::currentCutScene);
    t.Field("OnLevelStartEvents", &LevelScript::OnLevelStartEvents);
    t.Field("CutSceneEndEvents", &LevelScript::CutSceneEndEvents);
    t.Method("PlayCutScene", &LevelScript::PlayCutScene);
    t.Method("CutSceneEnd", &LevelScript::CutSceneEnd);
    t.Method("SetPlayerPosition", &LevelScript::SetPlayerPosition);
}

void LevelScript::Start() {
    OnLevelStartEvents.Invoke();
    PlayCutScene();
}

void LevelScript::PlayCutScene() {
    Transform* parent = Required(CutScenesParent, *this, "CutScenesParent");
    if (!parent) return;
    // A level without cutscenes goes straight to the end: index 0 equals child count 0, so the
    // closing events still fire.
    if (parent->childCount() == 0) {
        CutSceneEnd();
        return;
    }
    if (currentCutScene < 0 || currentCutScene >= parent->childCount()) {
        // Played past the end (an extra call from the scene): there is no such cutscene.
        Debug::LogError("LevelScript on '" + name() + "': no cutscene " + std::to_string(currentCutScene) + " of " +
                        std::to_string(parent->childCount()));
        return;
    }
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    if (!gcs) return;
    // Fired for each cutscene, before its object is switched on.
    gcs->OnCutSceneStartEvents.Invoke();
    GameObject* cutScene = parent->GetChild(currentCutScene)->gameObject();
    cutScene->SetActive(true);
    // A child without a CutSceneScript is still switched on; the caption then keeps its previous
    // text.
    if (const auto* script = cutScene->GetComponent<CutSceneScript>()) {
        UIController* ui = Required(gcs->UIC, *gcs, "UIC");
        Text* caption = ui ? Required(ui->CutSceneText, *ui, "CutSceneText") : nullptr;
        if (caption) caption->text = script->Description;
    }
    // Stepped only after a cutscene has been started, so CutSceneEnd can compare it with the child
    // count to see whether any remain.
    ++currentCutScene;
}

void LevelScript::CutSceneEnd() {
    Debug::Log("CutSceneEnd");
    const Transform* parent = Required(CutScenesParent, *this, "CutScenesParent");
    if (!parent) return;
    if (currentCutScene != parent->childCount()) {
        PlayCutScene();
        return;
    }
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    if (!gcs) return;
    // The controller's listeners run before the level's own.
    gcs->OnCutSceneEndEvents.Invoke();
    CutSceneEndEvents.Invoke();
}

// Each lookup depends on the one before, so any missing link leaves the player in place. Only the
// position is taken from t, not its rotation.
void LevelScript::SetPlayerPosition(Transform* t) {
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    Transform* player = gcs ? Required(gcs->Player, *gcs, "Player") : nullptr;
    Transform* place = player ? Required(t, *this, "the position to put the player at") : nullptr;
    if (place) player->SetPosition(place->position());
}

// Without these the sequence can never run to its end, and whatever waits for the end of the
// cutscenes (the first walk of a checkpoint level) never comes.
void LevelScript::CheckFields(ReadContext& ctx) const {
    if (!GCS) ctx.Error("LevelScript needs GCS, the level's game controller");
    if (!CutScenesParent) ctx.Error("LevelScript needs CutScenesParent (an object whose children are the cutscenes)");
}

}  // namespace uf

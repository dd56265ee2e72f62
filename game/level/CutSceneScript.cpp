/*
 * Plays one cutscene from the moment its object is enabled. OnEnable finds the LevelScript, fires
 * the start events and schedules the end, while Start launches a coroutine for each extra event.
 * DisableCutSceneObject tells the level and switches the object off, which brings on OnDisable and
 * the end events.
 */
#include "game/level/CutSceneScript.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/level/LevelScript.h"

namespace uf {

UF_REGISTER(CutSceneScript, Behaviour) {
    t.Field("LS", &CutSceneScript::LS);
    t.Field("Description", &CutSceneScript::Description);
    t.Field("CutSceneDuration", &CutSceneScript::CutSceneDuration);
    t.Field("ExtraEvents", &CutSceneScript::ExtraEvents);
    t.Field("OnCutSceneStartEvents", &CutSceneScript::OnCutSceneStartEvents);
    t.Field("OnCutSceneEndEvents", &CutSceneScript::OnCutSceneEndEvents);
    t.Method("DisableCutSceneObject", &CutSceneScript::DisableCutSceneObject);
}

void CutSceneScript::OnEnable() {
    LS = GetComponentInParent<LevelScript>();
    OnCutSceneStartEvents.Invoke();
    Invoke("DisableCutSceneObject", CutSceneDuration);
}

void CutSceneScript::Start() {
    // The waits run side by side: entries of 1 s and 3 s fire at 1 s and 3 s, not at 1 s and 4 s.
    for (std::size_t i = 0; i < ExtraEvents.size(); ++i) StartCoroutine(RunAfter(i));
}

Routine CutSceneScript::RunAfter(std::size_t index) {
    // The entry is looked up by index again after the wait, so no reference into the vector is
    // held across it.
    co_await WaitForSeconds{ExtraEvents[index].waitTime};
    ExtraEvents[index].DoThis.Invoke();
    Debug::Log("Scream here");
}

void CutSceneScript::DisableCutSceneObject() {
    LevelScript* level = Required(LS, *this, "LS (a LevelScript on this object or above it)");
    if (!level) return;
    level->CutSceneEnd();
    gameObject()->SetActive(false);
}

void CutSceneScript::OnDisable() { OnCutSceneEndEvents.Invoke(); }

}  // namespace uf

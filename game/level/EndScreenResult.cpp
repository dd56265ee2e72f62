/*
 * Calls Show when the object is enabled and the controller's completion count differs from the one
 * last handled.
 */
#include "game/level/EndScreenResult.h"

#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/level/GameControllerScript.h"

namespace uf {

UF_REGISTER(EndScreenResult, Behaviour) { t.Field("GCS", &EndScreenResult::GCS); }

void EndScreenResult::OnEnable() {
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    if (!gcs) return;
    // The starting value of -1 lets the first showing through, even at a count of 0.
    if (shownFor_ >= 0 && gcs->Completions() == shownFor_) return;  // shown again, nothing new
    shownFor_ = gcs->Completions();
    Show(*gcs);
}

}  // namespace uf

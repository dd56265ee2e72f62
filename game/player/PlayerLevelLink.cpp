/*
 * Fills the FPS kit's pause hook during static initialisation, and frees the cursor on each camera
 * controller found when Release is called. The hook captures no object: it looks the level
 * controller up at each call, so it holds no pointer that a scene change could leave dangling.
 */
#include "game/player/PlayerLevelLink.h"

#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/level/GameControllerScript.h"
#include "kits/fps/FPSCameraController.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

UF_REGISTER(PlayerLevelLink, Behaviour) { t.Method("Release", &PlayerLevelLink::Release); }

void PlayerLevelLink::Release() {
    for (FPSCameraController* cam : FindObjectsOfType<FPSCameraController>()) cam->ReleaseCursor();
}

bool PlayerLevelLink::InstallPauseHook() {
    FPSPlayerController::pauseHook() = [](bool pause) {
        GameControllerScript* gcs = FindObjectOfType<GameControllerScript>();
        if (!gcs) return;  // a scene without a level (a test yard) has nothing to pause
        if (pause) gcs->OnClickPause();
        else gcs->OnClickResume();
    };
    return true;
}

namespace {
// Exists for its initialiser, which runs the installation; the value itself is not read.
[[maybe_unused]] const bool installed = PlayerLevelLink::InstallPauseHook();
}  // namespace

}  // namespace uf

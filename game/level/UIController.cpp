/*
 * Holds the references to the level's on-screen parts and offers two reflected methods that switch
 * some of them. Both methods check their reference first and, when it is unset, log an error and
 * change nothing.
 */
#include "game/level/UIController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/GameControllerScript.h"

namespace uf {

UF_REGISTER(UIController, Behaviour) {
    t.Field("GCS", &UIController::GCS);
    t.Field("CutSceneText", &UIController::CutSceneText);
    t.Field("HeadShot", &UIController::HeadShot);
    t.Field("FireButton", &UIController::FireButton);
    t.Field("ThrowGrenadeBtn", &UIController::ThrowGrenadeBtn);
    t.Field("LevelNumber", &UIController::LevelNumber);
    t.Field("ZombieCount", &UIController::ZombieCount);
    t.Field("TotalKills", &UIController::TotalKills);
    t.Field("TotalHeadShots", &UIController::TotalHeadShots);
    t.Field("LoadingPanel", &UIController::LoadingPanel);
    t.Method("ShowHeadShot", &UIController::ShowHeadShot);
    t.Method("SetFireButtons", &UIController::SetFireButtons);
}

void UIController::ShowHeadShot() {
    if (!HeadShot) {
        Debug::LogError("UIController: HeadShot is not set");
        return;
    }
    // Switching on an object that is already on would change nothing, so it goes off first to make
    // the popup start again.
    HeadShot->SetActive(false);
    HeadShot->SetActive(true);
}

void UIController::SetFireButtons(bool newVal) {
    if (!FireButton) {
        Debug::LogError("UIController: FireButton is not set");
        return;
    }
    // Only FireButton follows the flag; ThrowGrenadeBtn keeps its state.
    FireButton->SetActive(newVal);
}

}  // namespace uf

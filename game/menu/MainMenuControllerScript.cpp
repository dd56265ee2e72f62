#include "game/menu/MainMenuControllerScript.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/menu/ProgressKeys.h"

namespace uf {

int MainMenuControllerScript::GameEnviroment = 0;
int MainMenuControllerScript::SelectedLevel = 0;

UF_REGISTER(MainMenuControllerScript, Behaviour) {
    t.Static("GameEnviroment", &MainMenuControllerScript::GameEnviroment);
    t.Static("SelectedLevel", &MainMenuControllerScript::SelectedLevel);
    t.Method("OnRewardComplete", &MainMenuControllerScript::OnRewardComplete);
}

void MainMenuControllerScript::OnRewardComplete() { ProgressKeys::AddCoins(100); }

}  // namespace uf

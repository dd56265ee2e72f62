/*
 * Passes the int argument of its one reflected method unchanged to SceneManager as the scene to
 * load.
 */
#include "game/menu/ChangeSceneScript.h"

#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(ChangeSceneScript, Behaviour) { t.Method("ChangeScene", &ChangeSceneScript::ChangeScene); }

void ChangeSceneScript::ChangeScene(int x) { SceneManager::LoadScene(x); }

}  // namespace uf

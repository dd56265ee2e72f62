/*
 * Forwards static scene and quit calls to the current Engine, so one must exist before they are
 * used; loading and quitting are passed on as requests.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace uf {

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestLoad(buildIndex); }
void SceneManager::LoadScene(const std::string& path) { Engine::Current().RequestLoad(path); }
Scene* SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Current().BuildTable().size()); }

void Application::Quit() { Engine::Current().RequestQuit(); }

}  // namespace uf

/*
 * Builds a scene file into the engine's staging area, then commits the result or discards it,
 * depending on the error list.
 */
#include "engine/scene/SceneLoader.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/scene/SceneBuilder.h"

namespace uf {

namespace {
std::vector<std::string> Stage(Engine& engine, const std::string& path, int buildIndex) {
    // The staged scene is named after the file without its folder or last extension:
    // levels/intro.json becomes intro.
    engine.BeginStaging(std::filesystem::path(path).stem().string(), path, buildIndex);
    return SceneBuilder(engine).Build(path);
}
}  // namespace

std::vector<std::string> SceneLoader::Load(Engine& engine, const std::string& path, int buildIndex) {
    std::vector<std::string> errors = Stage(engine, path, buildIndex);
    if (errors.empty()) engine.CommitStaging();
    else engine.DiscardStaging();
    return errors;
}

std::vector<std::string> SceneLoader::Check(Engine& engine, const std::string& path) {
    std::vector<std::string> errors = Stage(engine, path, -1);
    // Stage leaves staging open for its caller, so it is closed here even after a build without
    // errors.
    engine.DiscardStaging();
    return errors;
}

void SceneLoader::Install(Engine& engine) { engine.SetSceneLoader(&SceneLoader::Load); }

}  // namespace uf

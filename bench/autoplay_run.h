#pragma once
// The set-up the autoplay benchmarks share: the project's build table, a fresh save holding only
// the default gun, and the bot told to start in (and keep replaying) one level scene.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LaunchSettings.h"
#include "engine/core/ProjectSettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/autoplay/AutoplaySystem.h"

namespace uf {

class AutoplayRun {
public:
    AutoplayRun(int scene, const std::string& saveStem)
        : save_(std::filesystem::temp_directory_path() / (saveStem + std::to_string(scene) + ".json")) {
        LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
        LaunchSettings::Clear();
        LaunchSettings::SetNumber("autoplay", 1);
        LaunchSettings::SetNumber("autoplay-start", scene);
        std::ofstream(save_) << R"({"format": 1, "int": {"Weapon4": 1}})";
        PlayerPrefs::Open(save_);
        engine_.emplace();
        SceneLoader::Install(*engine_);
        engine_->SetBuildTable(ProjectSettings::Current().scenes);
    }
    ~AutoplayRun() {
        engine_.reset();  // before the save it writes to closes
        PlayerPrefs::Close(false);
        LaunchSettings::Clear();
        std::filesystem::remove(save_);
        std::filesystem::remove(save_.string() + ".bak");
    }
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    Engine& engine() { return *engine_; }
    double LevelsPlayed() {
        const AutoplaySystem* bot = engine_->System<AutoplaySystem>();
        return bot ? static_cast<double>(bot->report().Levels().size()) : 0.0;
    }

private:
    std::filesystem::path save_;
    std::optional<Engine> engine_;
};

}  // namespace uf

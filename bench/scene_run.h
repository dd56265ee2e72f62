#pragma once
// A level or menu scene run as the game binary runs it headless (the project's build table,
// the environment list of build index 2, a save owning the service pistol), optionally with the
// autoplay bot: the shared set-up of the scene benchmarks.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LaunchSettings.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/autoplay/AutoplaySystem.h"

namespace uf::bench {

struct SceneChoice {
    const char* name;
    int buildIndex;
    const char* file;  // a file for the index instead of the project's own, or null
};

// Every scene a player reaches: the menu, the checkpoint campaign, the four environments of
// the street level, the bonus level.
inline constexpr SceneChoice kEveryScene[] = {
    {"menu", 0, nullptr},         {"checkpoint", 1, nullptr},   {"street", 2, "environment.json"},
    {"forest", 2, "forest.json"}, {"area51", 2, "area51.json"}, {"soldiers", 2, "soldiers.json"},
    {"bonus", 3, nullptr},
};

class SceneRun {
public:
    SceneRun(const SceneChoice& choice, bool autoplay, const std::string& saveTag)
        : save_(std::filesystem::temp_directory_path() / ("uf-bench-" + saveTag + ".json")) {
        const std::string root = std::string(UF_SOURCE_DIR) + "/scenes/";
        LoadProjectFile(root + "project.json", ProjectSettings::Current());
        LaunchSettings::Clear();
        if (autoplay) {
            LaunchSettings::SetNumber("autoplay", 1);
            LaunchSettings::SetNumber("autoplay-start", choice.buildIndex);
        }
        std::ofstream(save_) << R"({"format": 1, "int": {"Weapon4": 1}})";
        PlayerPrefs::Open(save_);
        engine_ = std::make_unique<Engine>(Engine::Options{1, ProjectSettings::Current().fixedDeltaTime});
        SceneLoader::Install(*engine_);
        const ProjectSettings& project = ProjectSettings::Current();
        engine_->SetBuildTable(project.scenes);
        for (std::size_t i = 0; i < project.sceneVariants.size(); ++i)
            if (!project.sceneVariants[i].empty())
                engine_->SetBuildVariants(static_cast<int>(i), project.sceneVariants[i]);
        if (choice.file) engine_->SetBuildPath(choice.buildIndex, root + choice.file);
        Input::State().SetScreenSize(1280, 720);
        loaded_ = engine_->LoadNow(choice.buildIndex).empty();
    }
    ~SceneRun() {
        engine_.reset();
        PlayerPrefs::Close(false);
        LaunchSettings::Clear();
        std::filesystem::remove(save_);
        std::filesystem::remove(save_.string() + ".bak");
    }
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    bool loaded() const { return loaded_; }
    Engine& engine() { return *engine_; }
    double LevelsPlayed() const {
        const AutoplaySystem* bot = engine_->System<AutoplaySystem>();
        return bot ? static_cast<double>(bot->report().Levels().size()) : 0.0;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->Frame(1.0 / 60);
    }

private:
    std::filesystem::path save_;
    std::unique_ptr<Engine> engine_;
    bool loaded_ = false;
};

}  // namespace uf::bench

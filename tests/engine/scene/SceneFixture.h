/*
 * Gives each scene test a fresh engine, known tags and layers, and an empty folder to write files
 * into. The project settings are shared by the whole process, so SetUp saves them before changing
 * them and TearDown puts them back. Load writes a file and passes it to SceneLoader, whose list of
 * problems is empty on success.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace uf {

// An engine with the game's project settings and a scratch folder for scene files.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings = ProjectSettings::Current();
        ProjectSettings& p = ProjectSettings::Current();
        p.tags = {"Untagged", "Player", "KrelZombie"};
        p.layers[8] = "KrelZombie";
        // The process id and test name keep tests running side by side apart. A parameterised test
        // has a slash in its name, which makes this a nested path, so create_directories is
        // needed.
        dir =
            std::filesystem::temp_directory_path() / ("uf-scene-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ProjectSettings::Current() = settings;
    }
    // Replaces a file of the same name. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::vector<std::string> Load(const std::string& name, const std::string& text, int index = 0) {
        return SceneLoader::Load(engine, Write(name, text), index);
    }

    Engine engine;
    ProjectSettings settings;
    std::filesystem::path dir;
};

}  // namespace uf

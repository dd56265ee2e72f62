/*
 * Loads the project settings and the showcase scene from the source tree and runs one frame, so
 * each test starts from a scene that has already updated once.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"

namespace uf {

// An engine with the game's project settings and the showcase scene loaded.
class ShowcaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading writes into the current settings, which outlive this fixture, so the copy is
        // taken first and TearDown puts it back for later tests.
        saved = ProjectSettings::Current();
        const auto problems =
            LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
        ASSERT_TRUE(problems.empty()) << problems.front();
        const auto errors = SceneLoader::Load(engine, ShowcasePath(), 0);
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine.Frame(1.0 / 60);
    }
    void TearDown() override { ProjectSettings::Current() = saved; }
    static std::string ShowcasePath() { return std::string(UF_SOURCE_DIR) + "/scenes/showcase.json"; }

    Engine engine;
    ProjectSettings saved;
};

}  // namespace uf

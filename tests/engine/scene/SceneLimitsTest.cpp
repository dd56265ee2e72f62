/*
 * Feeds the loaders scene and project files that are too deep, too large, not files at all or out
 * of range, and compares the first problem reported with the exact text expected. Scene cases go
 * through Refusal, which keeps a small scene running and checks that it survives. Project cases
 * load into the live settings, which must keep their values when the file is refused. A last test
 * reads a valid project file with several scenes under one build index.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ProjectSettings.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/engine/scene/SceneFixture.h"

namespace uf {
namespace {

// Files built to cost too much: each is refused quickly with one clear problem, and the running
// scene stays.
class SceneLimitsTest : public SceneFixture {
protected:
    // Loads a good scene at index 0, then the given file at index 1. Returns the first problem, or
    // an empty string if the file loaded, which then fails the caller's comparison.
    std::string Refusal(const std::string& file) {
        EXPECT_EQ(Load("running.json", R"({"format": 1, "objects": [{"name": "Running"}]})"),
                  std::vector<std::string>{});
        const std::vector<std::string> problems = SceneLoader::Load(engine, file, 1);
        EXPECT_TRUE(engine.FindByPath("/Running"));
        return problems.empty() ? "" : problems[0];
    }
    // Nested(3) gives "[[[]]]", which is valid JSON, so only the depth can be the reason for a
    // refusal.
    static std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }
};

TEST_F(SceneLimitsTest, DeepNestingIsRefusedWhereItStarts) {
    const std::string layer = Write("layer.json", R"({"format": 1, "objects": [{"layer": )" + Nested(100000) + "}]}");
    // The text before the brackets is 36 characters long and already opens three levels. The 254th
    // bracket therefore opens level 257, the first one too many, at column 36 + 254 = 290.
    EXPECT_EQ(Refusal(layer), layer + ":: nested deeper than 256 levels at line 1, column 290");
    const std::string field =
        Write("field.json", R"({"format": 1, "objects": [{"components": [{"type": "Transform", "localPosition": )" +
                                Nested(1000000) + "}]}]}");
    // rfind with position 0 can match only at the start, so this is a test for a prefix; the
    // column is left open.
    EXPECT_EQ(Refusal(field).rfind(field + ":: nested deeper than 256 levels at line 1, column ", 0), 0u);
}

TEST_F(SceneLimitsTest, PrefabsThatDoubleAtEveryLevelAreRefusedBeforeBuilding) {
    // level0 holds two level1, each holds two level2, ...: 2^30 objects from a few lines.
    for (int i = 0; i < 30; ++i) {
        // For i = 29 this names level30.json, which is never written: the last file is the leaf
        // and does not use the name.
        const std::string next = "level" + std::to_string(i + 1) + ".json";
        Write("level" + std::to_string(i) + ".json", i == 29
                                                         ? R"({"format": 1, "objects": [{"name": "Leaf"}]})"
                                                         : R"({"format": 1, "objects": [{"children": [{"prefab": ")" +
                                                               next + R"("}, {"prefab": ")" + next + R"("}]}]})");
    }
    // level0 is used once, level1 twice and level29 2^29 times, which adds up to 2^30 - 1 objects.
    // The limit in the expected message is taken from the builder's constant, so it may change
    // without an edit here.
    const std::string scene = Write("bomb.json", R"({"format": 1, "objects": [{"prefab": "level0.json"}]})");
    EXPECT_EQ(Refusal(scene), scene + ":/objects: the scene expands to more than " +
                                  std::to_string(SceneBuilder::kMaxObjects) + " objects (prefab instances included)");
}

TEST_F(SceneLimitsTest, AFolderOrAnEndlessFileIsNotAScene) {
    EXPECT_EQ(Refusal(dir.string()), dir.string() + ":: cannot read file: is a directory");
    // /dev/zero never ends, so waiting for the end of the file would hang the test; the limit has
    // to stop the reading.
    EXPECT_EQ(Refusal("/dev/zero"), "/dev/zero:: file larger than 64 MiB");
}

struct BadProject {
    const char* text;
    const char* expected;  // the first problem after "file:"
};

// Takes the settings and folder from the scene fixture and adds one table row for each test.
class BadProjectNumberTest : public SceneFixture, public ::testing::WithParamInterface<BadProject> {};

TEST_P(BadProjectNumberTest, IsRefusedWithItsPlaceAndTheSettingsStay) {
    // A copy, not a reference: the load below is given the live settings to write to.
    const ProjectSettings before = ProjectSettings::Current();
    const std::string file = Write("project.json", GetParam().text);
    const std::vector<std::string> problems = LoadProjectFile(file, ProjectSettings::Current());
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], file + ":" + GetParam().expected);
    EXPECT_EQ(ProjectSettings::Current().gravity, before.gravity);
    EXPECT_EQ(ProjectSettings::Current().fixedDeltaTime, before.fixedDeltaTime);
}

// 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the refusal names
// the field. 1e400 is too large even for a double, so the parser stops at column 29, where the
// number begins, and no field path is known. A step of 0 is a valid number but not a usable step.
INSTANTIATE_TEST_SUITE_P(
    Table, BadProjectNumberTest,
    ::testing::Values(
        BadProject{R"({"physics": {"gravity": [0, -1e39, 0]}})", "/physics/gravity/1: number out of range for a float"},
        BadProject{R"({"physics": {"fixedDeltaTime": 1e39}})",
                   "/physics/fixedDeltaTime: number out of range for a float"},
        BadProject{R"({"physics": {"fixedDeltaTime": 0}})",
                   "/physics/fixedDeltaTime: expected a positive step in seconds"},
        BadProject{R"({"physics": {"gravity": [0, 1e400, 0]}})", ": number out of range at line 1, column 29: 1e400"},
        BadProject{R"({"scenes": ["a.json", []]})", "/scenes/1: expected at least one scene file name"},
        BadProject{R"({"scenes": [["a.json", 7]]})", "/scenes/0/1: expected a file name"},
        BadProject{R"({"scenes": [{"file": "a.json"}]})", "/scenes/0: expected a file name or a list of file names"}));

// A build index may list several files: the first is the index's file, all of them its variants.
TEST_F(SceneLimitsTest, ABuildIndexMayListItsVariants) {
    const ProjectSettings before = ProjectSettings::Current();
    const std::string file = Write("project.json", R"({"scenes": ["menu.json", ["a.json", "b.json"], ["c.json"]]})");
    ASSERT_TRUE(LoadProjectFile(file, ProjectSettings::Current()).empty());
    const ProjectSettings& read = ProjectSettings::Current();
    // File names in a project are taken relative to the folder of the project file.
    const std::string base = dir.string() + "/";
    EXPECT_EQ(read.scenes, (std::vector<std::string>{base + "menu.json", base + "a.json", base + "c.json"}));
    // Runs parallel to scenes. An index with only one file has no variants, whether it is written
    // as a name or, like c.json, as a list of one.
    EXPECT_EQ(read.sceneVariants, (std::vector<std::vector<std::string>>{{}, {base + "a.json", base + "b.json"}, {}}));
    ProjectSettings::Current() = before;
}

}  // namespace
}  // namespace uf
